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
    AddCamera({24.5f, 0, -60}, {24.5f, 0, 0}); // far enough back to see the whole row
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

// X-ray models draw their hidden-part pass after every other opaque batch (so walls drawn later
// still count) and before their own opaque pass (so their pieces do not hide each other); the
// transparent queue comes last.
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
    EXPECT_NE(backend.batches[0].material, xray.get());
    EXPECT_EQ(backend.batches[1].pass, RenderPass::XRay);
    EXPECT_EQ(backend.batches[1].material, xray.get());
    EXPECT_EQ(backend.batches[2].pass, RenderPass::Opaque);
    EXPECT_EQ(backend.batches[2].material, xray.get());
    EXPECT_EQ(backend.batches[3].pass, RenderPass::Transparent);
}

// What lies outside a camera's view is not drawn, whatever its layer; a renderer reaching
// into the view from outside is, and one that moves into view is drawn on the next frame.
TEST_F(RenderCollect, RenderersOutsideTheViewAreCulled) {
    AddCamera({0, 0, -10}, {0, 0, 0}); // 60 degrees high, 120 wide at 200x100
    auto mat = Colored(Color::white());
    AddMesh(box, mat, {0, 0, 0}, Vector3::one(), 0, "Ahead");
    AddMesh(box, mat, {0, 0, -20}, Vector3::one(), 0, "Behind");
    AddMesh(box, mat, {0, 0, 2000}, Vector3::one(), 0, "Past the far plane");
    AddMesh(box, mat, {0, 30, 0}, Vector3::one(), 0, "Above");
    // Centre outside the view, but the long box reaches into it.
    AddMesh(box, mat, {0, 10, 0}, {1, 10, 1}, 0, "Reaching in");
    MeshRenderer* mover = AddMesh(box, mat, {40, 0, 0}, Vector3::one(), 0, "Mover");

    renderer.Render();
    EXPECT_EQ(renderer.stats().renderers, 2);
    EXPECT_EQ(renderer.stats().culled, 4);
    mover->transform().SetPosition({3, 0, 0});
    renderer.Render();
    EXPECT_EQ(renderer.stats().renderers, 3);
    EXPECT_EQ(renderer.stats().culled, 3);
}

// Opaque instances reach the backend near to far, transparent ones far to near; at equal
// depth transparent ones keep their order (quads side by side, later on top).
TEST_F(RenderCollect, OpaqueNearToFarTransparentFarToNear) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    auto solid = Colored(Color::white());
    auto glass = Colored(Color(1, 1, 1, 0.5f), "Unlit/Transparent");
    glass->renderQueue = Material::kTransparentQueue;
    for (float z : {5.0f, -5.0f, 20.0f, 0.0f}) {
        AddMesh(box, solid, {0, 0, z});
        AddMesh(box, glass, {1, 0, z});
    }
    MaterialPropertyBlock red, blue;
    red.SetColor("_Color", Color::red());
    blue.SetColor("_Color", Color::blue());
    AddMesh(box, glass, {-1, 0, 30})->SetPropertyBlock(red);
    AddMesh(box, glass, {-1, 0, 30})->SetPropertyBlock(blue);
    renderer.Render();
    ASSERT_EQ(backend.batches.size(), 2u);
    auto zs = [](const RecordingBackend::Batch& b) {
        std::vector<float> out;
        for (const auto& inst : b.instances)
            out.push_back(inst.model[14]);
        return out;
    };
    EXPECT_EQ(zs(backend.batches[0]), (std::vector<float>{-5, 0, 5, 20}));
    EXPECT_EQ(backend.batches[1].pass, RenderPass::Transparent);
    EXPECT_EQ(zs(backend.batches[1]), (std::vector<float>{30, 30, 20, 5, 0, -5}));
    EXPECT_EQ(backend.batches[1].instances[0].color[0], 1.0f) << "first added, drawn first";
    EXPECT_EQ(backend.batches[1].instances[1].color[2], 1.0f);
}

// A sphere far away draws a coarser copy; near, the full mesh. The x-ray pass of a far model
// draws the same copy as its normal pass, or its own hidden-part test would fail.
TEST_F(RenderCollect, FarRoundMeshesDrawACoarserCopy) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    auto sphere = Mesh::CreateSphere(0.5f);
    ASSERT_FALSE(sphere->lods.empty());
    auto xray = Colored(Color::green(), "MossHeron/Standard (XRay)");
    AddMesh(sphere, xray, {0, 0, -7}, {2, 2, 2}, 0, "Near");
    AddMesh(sphere, xray, {0, 0, 150}, Vector3::one(), 0, "Far");
    renderer.Render();
    std::vector<const Mesh*> opaque, hidden;
    for (const auto& b : backend.batches)
        (b.pass == RenderPass::XRay ? hidden : opaque).push_back(b.mesh);
    ASSERT_EQ(opaque.size(), 2u);
    EXPECT_EQ(opaque[0], sphere.get()) << "the near sphere keeps every triangle";
    EXPECT_NE(opaque[1], sphere.get());
    EXPECT_LT(opaque[1]->triangles.size(), sphere->triangles.size());
    EXPECT_EQ(hidden, opaque);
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
