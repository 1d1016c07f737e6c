#include "RenderFixture.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/RenderSubsystem.h"

namespace engine::test {
namespace {

class RenderCollect : public RenderScene {
protected:
    RecordingBackend backend;
    RenderSubsystem renderer{backend};
    std::shared_ptr<Mesh> box = Mesh::CreateBox(Vector3::one());

    void SetUp() override { renderer.SetFramebuffer(200, 100); }
    int BatchesOfView(int view) const {
        int n = 0;
        for (const auto& b : backend.batches)
            n += b.view == view;
        return n;
    }
};

// Same mesh and material: one instanced batch, however many renderers; a property block
// colour rides per instance and does not split it, a texture override does.
TEST_F(RenderCollect, SameMeshAndMaterialBatchIntoOneDraw) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    auto brick = Colored(Color::red());
    std::vector<MeshRenderer*> bricks;
    for (int i = 0; i < 50; ++i)
        bricks.push_back(AddMesh(box, brick, {static_cast<float>(i), 0, 0}));
    MaterialPropertyBlock tint;
    tint.SetColor("_Color", Color::blue());
    bricks[7]->SetPropertyBlock(tint);
    MaterialPropertyBlock textured;
    textured.SetTexture("_BaseMap", std::make_shared<Texture>(2, 2));
    bricks[9]->SetPropertyBlock(textured);

    renderer.Render();
    ASSERT_EQ(backend.batches.size(), 2u);
    const auto& main = backend.batches[0].instances.size() == 49 ? backend.batches[0] : backend.batches[1];
    ASSERT_EQ(main.instances.size(), 49u);
    int blue = 0;
    for (const auto& inst : main.instances)
        blue += inst.color[2] == 1.0f && inst.color[0] == 0.0f;
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(main.instances[7].model[12], 7.0f) << "model matrix carries the position";
    EXPECT_EQ(renderer.stats().batches, 2);
    EXPECT_EQ(renderer.stats().renderers, 50);
}

// The bullet camera shows layer 25 only; cameras draw by depth, disabled and inactive ones not.
TEST_F(RenderCollect, CamerasByDepthWithTheirCullingMask) {
    Camera* main = AddCamera({0, 0, -10}, {0, 0, 0}, 0.0f, "Main");
    main->cullingMask = ~(1 << 25);
    Camera* bullet = AddCamera({0, 0, -10}, {0, 0, 0}, 5.0f, "Bullet");
    bullet->cullingMask = 1 << 25;
    bullet->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    Camera* early = AddCamera({0, 0, -10}, {0, 0, 0}, -3.0f, "Early");
    early->cullingMask = 0;
    AddCamera({0, 0, -10}, {0, 0, 0}, 9.0f, "Off")->SetEnabled(false);
    AddCamera({0, 0, -10}, {0, 0, 0}, 9.0f, "Inactive")->gameObject().SetActive(false);

    AddMesh(box, Colored(Color::white()), {0, 0, 0}, Vector3::one(), 0, "World");
    AddMesh(box, Colored(Color::white()), {0, 0, 0}, Vector3::one(), 25, "Bullet");
    AddMesh(box, Colored(Color::white()), {0, 0, 0}, Vector3::one(), 25, "Hidden")->SetEnabled(false);

    renderer.Render();
    ASSERT_EQ(backend.views.size(), 3u);
    EXPECT_EQ(renderer.stats().cameras, 3);
    EXPECT_EQ(BatchesOfView(0), 0) << "early camera draws nothing";
    EXPECT_EQ(BatchesOfView(1), 1) << "main camera draws the world object only";
    EXPECT_EQ(BatchesOfView(2), 1) << "bullet camera draws its layer only";
    EXPECT_EQ(backend.views[2].x, 100);
    EXPECT_EQ(backend.views[2].width, 100);
}

// X-ray models draw normally with the opaque pass, then their hidden-part pass after every
// opaque batch (so walls drawn later still count); transparent queue comes last.
TEST_F(RenderCollect, XRaySecondPassAfterOpaqueThenTransparent) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    auto xray = Colored(Color::green(), "MossHeron/Standard (XRay)");
    auto glass = Colored(Color(1, 1, 1, 0.5f), "Unlit/Transparent");
    glass->renderQueue = Material::kTransparentQueue;
    AddMesh(Mesh::CreateCapsule(0.5f, 2.0f), xray, {0, 0, 5});
    AddMesh(box, glass, {0, 0, -1});
    AddMesh(box, Colored(Color::white()), {0, 0, 0}); // the wall
    renderer.Render();
    ASSERT_EQ(backend.batches.size(), 4u);
    EXPECT_EQ(backend.batches[0].pass, RenderPass::Opaque);
    EXPECT_EQ(backend.batches[1].pass, RenderPass::Opaque);
    EXPECT_EQ(backend.batches[2].pass, RenderPass::XRay);
    EXPECT_EQ(backend.batches[2].material, xray.get());
    EXPECT_EQ(backend.batches[3].pass, RenderPass::Transparent);
}

TEST_F(RenderCollect, SkyboxFromOverrideOrSceneResolver) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::Skybox;
    renderer.Render();
    EXPECT_TRUE(backend.skyboxes.empty());
    EXPECT_EQ(backend.views[0].clearFlags, CameraClearFlags::SolidColor) << "no skybox: solid colour";

    auto dusk = std::make_shared<Material>("Skybox/Gradient");
    std::string asked;
    renderer.SetSkyboxResolver([&](const std::string& id) {
        asked = id;
        return dusk;
    });
    scene->skybox = "skyboxes/dusk";
    renderer.Render();
    EXPECT_EQ(asked, "skyboxes/dusk");
    ASSERT_EQ(backend.skyboxes.size(), 1u);
    EXPECT_EQ(backend.skyboxes[0], dusk.get());

    auto night = std::make_shared<Material>("Skybox/Gradient");
    renderer.SetSkybox(night); // the level manager's run-time change wins
    renderer.Render();
    ASSERT_EQ(backend.skyboxes.size(), 1u);
    EXPECT_EQ(backend.skyboxes[0], night.get());
}

// The engine looks down +Z; GL clip space wants -Z. A point ahead must land inside the clip
// volume, and one to the camera's right on the right of the screen.
TEST_F(RenderCollect, CameraMatricesLookAlongForward) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0});
    const Matrix4x4 vp = cam->projectionMatrix(2.0f) * cam->worldToCameraMatrix();
    const Vector4 ahead = vp * Vector4(0, 0, 0, 1);
    ASSERT_GT(ahead.w, 0.0f);
    EXPECT_GT(ahead.z / ahead.w, -1.0f);
    EXPECT_LT(ahead.z / ahead.w, 1.0f);
    const Vector4 right = vp * Vector4(1, 0, 0, 1);
    EXPECT_GT(right.x / right.w, 0.0f);
    const Vector4 up = vp * Vector4(0, 1, 0, 1);
    EXPECT_GT(up.y / up.w, 0.0f);
    const Vector4 behind = vp * Vector4(0, 0, -20, 1);
    EXPECT_LT(behind.w, 0.0f);

    cam->orthographic = true;
    cam->orthographicSize = 2.0f;
    const Matrix4x4 ortho = cam->projectionMatrix(1.0f) * cam->worldToCameraMatrix();
    EXPECT_NEAR((ortho * Vector4(2, 2, 0, 1)).x, 1.0f, 1e-4f);
}

// Headless: the null backend takes whole frames through Engine::Tick and draws nothing.
TEST_F(RenderScene, NullBackendRunsFramesWithoutGl) {
    NullBackend null;
    RenderSubsystem renderer(null);
    engine.AddSubsystem(&renderer);
    AddCamera({0, 0, -10}, {0, 0, 0});
    AddMesh(Mesh::CreateSphere(0.5f), Colored(Color::white()), {0, 0, 0});
    engine.Tick(Engine::kHeadlessDelta);
    engine.Tick(Engine::kHeadlessDelta);
    engine.RemoveSubsystem(&renderer);
    EXPECT_STREQ(null.name(), "null");
    EXPECT_EQ(null.counters().frames, 2);
    EXPECT_EQ(null.counters().views, 2);
    EXPECT_EQ(null.counters().instances, 2u);
}

// Content sets camera fields by name; a bad value is refused and changes nothing.
TEST_F(RenderScene, CameraFieldsFromContent) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    ASSERT_NE(registry.Find("Camera"), nullptr);
    ASSERT_NE(registry.Find("MeshRenderer"), nullptr);
    Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1});
    std::string error;
    EXPECT_TRUE(registry.SetField(*cam, "clearFlags", "Depth", &error)) << error;
    EXPECT_TRUE(registry.SetField(*cam, "cullingMask", 1 << 25, &error)) << error;
    EXPECT_TRUE(registry.SetField(*cam, "fieldOfView", 40.0, &error)) << error;
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(cam->cullingMask, 1 << 25);
    EXPECT_EQ(cam->fieldOfView, 40.0f);
    EXPECT_FALSE(registry.SetField(*cam, "clearFlags", "Sometimes", &error));
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
}

} // namespace
} // namespace engine::test
