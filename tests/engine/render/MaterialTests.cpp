/*
 * Checks who sees a change to material state: a shared material changes each renderer that holds
 * it, while asking a renderer for its own material gives it a private instance. The other tests
 * cover default values, unknown shaders, the choice of main texture, the names a property block
 * accepts, and what textures do with failed loads and pixels out of range.
 */
#include "RenderFixture.h"

#include "engine/render/MaterialPropertyBlock.h"

namespace engine::test {
namespace {

using MaterialSharing = RenderScene;

// Changing a shared material shows on every holder; material() splits one renderer off.
TEST_F(MaterialSharing, SharedChangesAllAndInstanceChangesOne) {
    auto mesh = Mesh::CreateBox(Vector3::one());
    auto shared = Colored(Color::red());
    shared->name = "Brick";
    MeshRenderer* a = AddMesh(mesh, shared, {0, 0, 0});
    MeshRenderer* b = AddMesh(mesh, shared, {1, 0, 0});

    // Written through one renderer and read through the other, which shows that both hold one
    // object and not equal copies.
    a->sharedMaterial()->SetColor("_Color", Color::green());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::green());

    Material& own = a->material();
    EXPECT_EQ(&own, &a->material()) << "the instance is made once";
    EXPECT_EQ(own.name, "Brick (Instance)");
    own.SetColor("_Color", Color::blue());
    EXPECT_EQ(a->sharedMaterial().get(), &own) << "after material(), the renderer holds its instance";
    EXPECT_EQ(b->sharedMaterial()->color(), Color::green());
    EXPECT_EQ(shared->color(), Color::green());

    // Setting a shared material again drops the instance.
    a->SetSharedMaterial(shared);
    // The shared object itself must not be handed out here, or edits meant for one renderer would
    // reach the other.
    EXPECT_NE(&a->material(), shared.get());
}

TEST(Material, PropertiesShaderAndMainTexture) {
    Material m("MossHeron/Standard (XRay)");
    EXPECT_TRUE(m.shaderKnown());
    EXPECT_EQ(m.shader().kind, ShaderKind::XRay);
    EXPECT_EQ(Material("MossHeron/StandardBlockXRay").shader().kind, ShaderKind::XRay);

    Material unknown("No/Such Shader");
    EXPECT_FALSE(unknown.shaderKnown());
    EXPECT_EQ(unknown.shaderName(), "No/Such Shader");
    // The unknown name is kept as given, while the kind falls back to Lit.
    EXPECT_EQ(unknown.shader().kind, ShaderKind::Lit);

    EXPECT_FALSE(m.HasProperty("_XRayIntensity"));
    EXPECT_EQ(m.GetFloat("_XRayIntensity", 2.5f), 2.5f);
    m.SetFloat("_XRayIntensity", 0.5f);
    m.SetColor("_XrayColor", Color::cyan());
    EXPECT_TRUE(m.HasProperty("_XRayIntensity"));
    EXPECT_EQ(m.GetFloat("_XRayIntensity"), 0.5f);
    EXPECT_EQ(m.GetColor("_XrayColor"), Color::cyan());

    // "_BaseMap" serves as the main texture when "_MainTex" is unset, with its own offset.
    auto base = std::make_shared<Texture>(2, 2);
    m.SetTexture("_BaseMap", base);
    m.SetTextureOffset("_BaseMap", {0.25f, 0.5f});
    EXPECT_EQ(m.mainTexture(), base);
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.25f, 0.5f));
    auto main = std::make_shared<Texture>(2, 2);
    m.SetTexture("_MainTex", main);
    // Both slots are filled now, and "_MainTex" wins over "_BaseMap".
    EXPECT_EQ(m.mainTexture(), main);

    // A copy is independent.
    Material copy = m;
    copy.SetColor("_XrayColor", Color::red());
    EXPECT_EQ(m.GetColor("_XrayColor"), Color::cyan());
}

TEST(MaterialPropertyBlock, OnlyColorAndMainTextureOverride) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    // The return value tells whether the block took the property; a refused name must leave the
    // block empty.
    EXPECT_FALSE(block.SetColor("_EmissionColor", Color::red()));
    EXPECT_TRUE(block.isEmpty());
    EXPECT_TRUE(block.SetColor("_Color", Color::red()));
    EXPECT_TRUE(block.SetTexture("_BaseMap", std::make_shared<Texture>(1, 1)));
    EXPECT_FALSE(block.SetTexture("_BumpMap", nullptr));
    EXPECT_EQ(*block.color(), Color::red());
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
}

TEST(Texture, LoadErrorsNameTheFile) {
    std::string why;
    EXPECT_EQ(Texture::LoadFromFile("/nonexistent/brick.png", &why), nullptr);
    EXPECT_NE(why.find("/nonexistent/brick.png"), std::string::npos);
    Texture t(2, 2, {10, 20, 30, 40});
    t.SetPixel(5, 5, {1, 1, 1, 1}); // outside: ignored
    // Wrapping or clamping (5, 5) on a 2x2 texture would both land on (1, 1), so the old green
    // value of 20 proves the write was dropped.
    EXPECT_EQ(t.GetPixel(1, 1).g, 20);
    // Reading outside gives zero alpha, not the edge pixel's 40.
    EXPECT_EQ(t.GetPixel(-1, 0).a, 0);
}

} // namespace
} // namespace engine::test
