/*
 * Checks that textures, materials, meshes, prefabs and sky settings kept as files end up as the
 * right engine objects, and that bad files are reported usefully. Most tests write small files
 * into a temporary content folder, load them by id through one AssetDatabase, and compare the
 * loaded object or search for a telling fragment in the error string and the collected faults. The
 * decode test skips the database and hands raw bytes to Texture::Decode. The skybox test goes
 * furthest: it installs the database in the global Resources and renders whole frames into a
 * RecordingBackend, so its set-up and clean-up order matters.
 */
#include "RenderFixture.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAsset.h"
#include "engine/window/PngFile.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

// A content folder with render assets, its database, and the faults it reports.
class RenderAssets : public RenderScene {
protected:
    RenderAssets() {
        RegisterRenderAssets(db);
        // Set in the constructor body, when all members exist, so the lambda may fill faults
        // although that is declared after db.
        db.SetFaultSink([this](const ContentFault& f) { faults.push_back(f.ToString()); });
        // 2x1: red on the left, blue on the right.
        std::filesystem::create_directories(dir.path() / "textures");
        // Four bytes per pixel in red, green, blue, alpha order, so 2 x 1 pixels need 8 bytes.
        const std::vector<uint8_t> px = {255, 0, 0, 255, 0, 0, 255, 255};
        EXPECT_TRUE(PngFile::Write((dir.path() / "textures/Flag.png").string(), 2, 1, px));
        Write("textures/Broken.png", "not an image at all");
    }
    // Creates the parent folder first, because an ofstream does not make directories and would
    // fail without a word. The temporary stream closes at the end of its statement, so the text is
    // on disk when this returns.
    void Write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((dir.path() / file).parent_path());
        std::ofstream(dir.path() / file) << text;
    }
    std::string Faults() const {
        std::string s;
        for (const auto& f : faults)
            s += f + "\n";
        return s;
    }

    // Declaration order matters: db is built from dir and registry, so both come before it and are
    // destroyed after it.
    TempDir dir;
    ComponentRegistry registry;
    AssetDatabase db{dir.path(), registry};
    std::vector<std::string> faults;
};

TEST_F(RenderAssets, TexturesLoadFromPngAndBadFilesNameThemselves) {
    std::string error;
    auto* flag = db.Load<TextureAsset>("textures/Flag", &error);
    ASSERT_TRUE(flag) << error;
    ASSERT_EQ(flag->texture->width(), 2);
    EXPECT_EQ(flag->texture->GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(flag->texture->GetPixel(1, 0), Color32(0, 0, 255, 255));
    EXPECT_FALSE(db.Load<TextureAsset>("textures/Broken", &error));
    // The id carries no extension, yet the message has to name the real file, so the search
    // includes ".png".
    EXPECT_NE(error.find("textures/Broken.png"), std::string::npos) << error;
    EXPECT_FALSE(db.Load<TextureAsset>("textures/Missing", &error));
    EXPECT_NE(error.find("textures/Missing.png"), std::string::npos) << error;
}

// stb allocates the whole picture a header claims before it finds the data short: 17 bytes
// once asked for 1.5 GB. Sizes are checked from the header; the limit itself still decodes.
TEST(TextureDecode, PicturesPastTheSideLimitAreRefusedBeforeDecoding) {
    TempDir dir;
    // Tests both sides of the boundary: a width of exactly kMaxSide decodes, one pixel more does
    // not. A height of 1 keeps the pixel buffer down to width x 4 bytes.
    for (const auto& [width, decodes] :
         {std::pair{Texture::kMaxSide, true}, std::pair{Texture::kMaxSide + 1, false}}) {
        SCOPED_TRACE(width);
        const auto file = (dir.path() / "wide.png").string();
        ASSERT_TRUE(
            PngFile::Write(file, width, 1, std::vector<uint8_t>(static_cast<size_t>(width) * 4, 200)));
        // Binary mode keeps line-end translation away from the PNG bytes on platforms that do it.
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::string error;
        auto texture = Texture::Decode(bytes, "wide.png", &error);
        EXPECT_EQ(texture != nullptr, decodes) << error;
        if (!decodes) {
            EXPECT_NE(error.find("larger than " + std::to_string(Texture::kMaxSide)), std::string::npos)
                << error;
        }
    }
    // The explicit length of 17 keeps the zero bytes in the string; built from the bare literal it
    // would end at the first zero, after one byte.
    const std::string claimsHuge("\x89\0\nI\n\r\x1a\0HDR\x08\0HDR\x08", 17);
    std::string error;
    EXPECT_FALSE(Texture::Decode(claimsHuge, "tiny.png", &error));
    // At four bytes a pixel, 18432 x 21060 comes to about 1.55 GB, which is the allocation the
    // header check avoids.
    EXPECT_NE(error.find("18432x21060"), std::string::npos) << error;
}

// Shader name, queue, floats, colours in both spellings, textures by id with offset and scale;
// a texture that does not load leaves the slot white and says which one.
TEST_F(RenderAssets, MaterialFileSetsShaderAndNamedProperties) {
    // The json delimiter is needed because the shader name ends in a bracket and a quote, which
    // would close a plain raw string. The // line inside means the load succeeds only if the
    // parser accepts comments.
    Write("materials/Monster.mat.json", R"json({
      // the x-ray look
      "shader": "MossHeron/Standard (XRay)", "renderQueue": 2100,
      "properties": {"_Color": [0.5, 1, 0], "_XrayColor": "#FF00FF80", "_XRayIntensity": 1.5,
                     "_MainTex": {"texture": "textures/Flag", "offset": [0.25, 0], "scale": [2, 1]},
                     "_BaseMap": "textures/Broken"}})json");
    std::string error;
    auto* asset = db.Load<MaterialAsset>("materials/Monster", &error);
    ASSERT_TRUE(asset) << error;
    const Material& m = *asset->material;
    EXPECT_EQ(m.shader().kind, ShaderKind::XRay);
    EXPECT_EQ(m.renderQueue, 2100);
    // The file gives three numbers, so alpha has to default to 1.
    EXPECT_EQ(m.color(), Color(0.5f, 1, 0, 1));
    // The last hex pair, 80, is 128, and 128 / 255 is about 0.502; the tight tolerance tells it
    // from a plain 0.5.
    EXPECT_NEAR(m.GetColor("_XrayColor").a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(m.GetFloat("_XRayIntensity"), 1.5f);
    // Compares pointers: loading the id again must return the very texture the material holds, not
    // an equal copy.
    EXPECT_EQ(m.mainTexture(), db.Load<TextureAsset>("textures/Flag")->texture);
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.25f, 0));
    EXPECT_EQ(m.mainTextureScale(), Vector2(2, 1));
    EXPECT_FALSE(m.GetTexture("_BaseMap")) << "drawn white";
    // The material itself loads, so the broken texture is looked for in the fault sink, by
    // property name and then by texture id.
    EXPECT_NE(Faults().find("_BaseMap"), std::string::npos) << Faults();
    EXPECT_NE(Faults().find("textures/Broken"), std::string::npos) << Faults();
    EXPECT_EQ(db.Load<MaterialAsset>("materials/Monster")->material, asset->material)
        << "every user shares the one material";
}

TEST_F(RenderAssets, BadMaterialAndMeshFilesAreRefusedWithTheReason) {
    struct Case {
        const char* file;
        const char* text;
        // True where the mistake is survivable: an unknown shader or a bad property value still
        // yields a material, and only a complaint is expected.
        bool loads;
        const char* fault;
    };
    // Each entry carries one mistake, such as index 7 where three vertices allow only 0 to 2, or a
    // single uv for three vertices.
    const Case cases[] = {
        {"materials/NoShader.mat.json", R"({"properties": {}})", false, "needs a \"shader\""},
        {"materials/Unknown.mat.json", R"({"shader": "Fancy/Water"})", true, "unknown shader 'Fancy/Water'"},
        {"materials/BadValue.mat.json", R"({"shader": "Standard", "properties": {"_Color": [1, "x", 0]}})",
         true, "property _Color"},
        {"materials/Syntax.mat.json", R"({"shader": )", false, "Syntax.mat.json"},
        {"meshes/BadIndex.mesh.json", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 7]})",
         false, "index out of range"},
        {"meshes/BadPrimitive.mesh.json", R"({"primitive": "Donut"})", false, "\"primitive\" must be one of"},
        {"meshes/BadUv.mesh.json",
         R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2], "uv": [[0,0]]})", false,
         "uv and vertices differ"},
    };
    for (const Case& c : cases) {
        Write(c.file, c.text);
        // Without this, a fault left by an earlier case could satisfy the search for this one.
        faults.clear();
        std::string id = c.file;
        // Cuts at the first dot to drop both extensions: "materials/NoShader.mat.json" becomes
        // "materials/NoShader". File names in the table must therefore have no other dot before
        // them.
        id = id.substr(0, id.find('.'));
        std::string error;
        const bool loaded = id.starts_with("materials") ? db.Load<MaterialAsset>(id, &error) != nullptr
                                                        : db.Load<MeshAsset>(id, &error) != nullptr;
        EXPECT_EQ(loaded, c.loads) << c.file << ": " << error;
        // The reason may arrive through the sink or the error string, so both are searched as one
        // text.
        EXPECT_NE((Faults() + error).find(c.fault), std::string::npos) << c.file << ": " << Faults() << error;
    }
}

TEST_F(RenderAssets, MeshFilesGiveArraysOrPrimitives) {
    Write("meshes/Tri.mesh.json",
          R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "triangles": [0, 1, 2], "uv": [[0,0],[0,1],[1,0]]})");
    Write("meshes/Box.mesh.json", R"({"primitive": "Cube"})");
    std::string error;
    auto* tri = db.Load<MeshAsset>("meshes/Tri", &error);
    ASSERT_TRUE(tri) << error;
    EXPECT_TRUE(tri->mesh->IsValid(&error)) << error;
    ASSERT_EQ(tri->mesh->normals.size(), 3u);
    // The triangle lies in the plane z = 0, so its normal is (0, 0, 1) or (0, 0, -1); fabs leaves
    // the winding convention out of this test.
    EXPECT_NEAR(std::fabs(tri->mesh->normals[0].z), 1.0f, 1e-5f) << "normals computed when left out";
    auto* box = db.Load<MeshAsset>("meshes/Box", &error);
    ASSERT_TRUE(box) << error;
    EXPECT_EQ(box->mesh->vertices.size(), Mesh::CreatePrimitive(PrimitiveType::Cube)->vertices.size());
}

// A prefab names its mesh and material files; the renderer binds them when the copy wakes,
// every copy shares the one material, and a missing material leaves its slot empty.
TEST_F(RenderAssets, PrefabRenderersBindTheirMeshAndMaterialFiles) {
    // The prefab names its components by type, so the types are registered before it is loaded.
    RegisterRenderComponents(registry);
    Write("meshes/Box.mesh.json", R"({"primitive": "Cube"})");
    Write("materials/Brick.mat.json", R"({"shader": "Standard", "properties": {"_Color": "#AA3322"}})");
    Write("prefabs/Block.prefab.json", R"({"name": "Block", "components": [
        {"type": "MeshFilter", "mesh": "meshes/Box"},
        {"type": "MeshRenderer", "materials": ["materials/Brick", "materials/Missing"]}]})");
    std::string error;
    const Prefab* prefab = db.Load<Prefab>("prefabs/Block", &error);
    ASSERT_TRUE(prefab) << error << Faults();
    // An empty sink swallows whatever is logged while the two copies are made, since one material
    // is missing on purpose.
    Debug::SetSink([](int, std::string_view) {});
    GameObject* a = Instantiate(prefab);
    GameObject* b = Instantiate(prefab);
    Debug::SetSink(nullptr);
    ASSERT_TRUE(a && b);
    auto* ra = a->GetComponent<MeshRenderer>();
    // The missing material still occupies its place, so the slots keep the positions the prefab
    // file gave them.
    ASSERT_EQ(ra->sharedMaterials().size(), 2u);
    ASSERT_TRUE(ra->sharedMaterial());
    EXPECT_EQ(ra->sharedMaterial()->shaderName(), "Standard");
    EXPECT_EQ(ra->sharedMaterials()[1], nullptr);
    EXPECT_EQ(ra->sharedMaterial(), b->GetComponent<MeshRenderer>()->sharedMaterial());
    ASSERT_TRUE(a->GetComponent<MeshFilter>()->sharedMesh);
    EXPECT_EQ(a->GetComponent<MeshFilter>()->sharedMesh->vertices.size(),
              Mesh::CreatePrimitive(PrimitiveType::Cube)->vertices.size());
}

// The active scene's skybox setting picks the sky material; changing the setting at run time
// changes the sky, an explicit material overrides it, and a bad id falls back to the colour.
TEST_F(RenderAssets, SceneSkyboxSettingChoosesTheSkyAndFollowsChanges) {
    Write("materials/SkyDay.mat.json",
          R"({"shader": "Skybox/Gradient", "properties": {"_TopColor": "#3388FF"}})");
    Write("materials/SkyNight.mat.json",
          R"({"shader": "Skybox/Gradient", "properties": {"_TopColor": "#000022"}})");
    Resources::SetDatabase(&db);
    std::vector<std::string> warnings;
    // Keeps warnings only, so other log levels cannot disturb the count checked at the end.
    Debug::SetSink([&](int level, std::string_view m) {
        if (level == Debug::LevelWarning)
            warnings.emplace_back(m);
    });
    RecordingBackend backend;
    RenderSubsystem renderer(backend);
    renderer.SetSkyboxResolver(MaterialAsset::ResourcesResolver());
    engine.scenes().SetActiveScene(scene);
    // AddCamera sets SolidColor, so the flag has to be changed before a sky is asked for.
    AddCamera({0, 0, 0}, {0, 0, 1})->clearFlags = CameraClearFlags::Skybox;

    scene->skybox = "materials/SkyDay";
    renderer.Render();
    ASSERT_EQ(backend.skyboxes.size(), 1u);
    EXPECT_EQ(backend.skyboxes[0], db.Load<MaterialAsset>("materials/SkyDay")->material.get());
    scene->skybox = "materials/SkyNight";
    renderer.Render();
    // Still one and not two, because the backend empties its lists at the start of each frame.
    ASSERT_EQ(backend.skyboxes.size(), 1u);
    EXPECT_EQ(backend.skyboxes[0], db.Load<MaterialAsset>("materials/SkyNight")->material.get());
    // The scene setting still names SkyNight here, so seeing this material proves that the
    // override wins.
    auto custom = std::make_shared<Material>("Skybox/Gradient");
    renderer.SetSkybox(custom);
    renderer.Render();
    EXPECT_EQ(backend.skyboxes.at(0), custom.get());
    // Removing the override hands the choice back to the scene setting, which the next line makes
    // invalid.
    renderer.SetSkybox(nullptr);
    scene->skybox = "materials/NoSuchSky";
    renderer.Render();
    // A second frame with the same bad id would add a second warning if the renderer repeated
    // itself.
    renderer.Render();
    EXPECT_TRUE(backend.skyboxes.empty());
    EXPECT_EQ(backend.views.at(0).clearFlags, CameraClearFlags::SolidColor);
    ASSERT_EQ(warnings.size(), 1u) << "said once, not every frame";
    EXPECT_NE(warnings[0].find("materials/NoSuchSky"), std::string::npos) << warnings[0];
    // The sink refers to the local warnings vector and Resources to the fixture's db, so both must
    // be detached while those still exist.
    Debug::SetSink(nullptr);
    Resources::SetDatabase(nullptr);
}

} // namespace
} // namespace engine::test
