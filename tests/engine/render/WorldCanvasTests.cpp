#include "UiDrawFixture.h"

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::test {
namespace {

// Health bars: a 200x40 canvas-pixel world canvas at scale 0.01 (2 m by 0.4 m) holding a grey
// background and a red horizontal fill, both stretched over it. The fixture's overlay canvas
// stays in the scene.
class WorldCanvas : public UiDraw {
protected:
    struct Bar {
        GameObject* root;
        Canvas* canvas;
        Image* background;
        Image* fill;
    };
    Bar AddBar(const Vector3& at, float yaw = 0.0f, int layer = 0) {
        GameObject* root = GameObject::Create("HealthBar", scene);
        root->transform().SetPosition(at);
        root->transform().SetEulerAngles({0, yaw, 0});
        root->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        root->SetLayer(layer);
        RectTransform::Of(*root).sizeDelta = {200, 40};
        auto* c = root->AddComponent<Canvas>();
        c->renderMode = RenderMode::WorldSpace;
        auto stretched = [&](const char* name, Color color) {
            GameObject* go = Make(name, root, {0, 0}, {0, 0}, color);
            auto* rt = go->GetComponent<RectTransform>();
            rt->anchorMin = {0, 0};
            rt->anchorMax = {1, 1};
            return go->GetComponent<Image>();
        };
        Image* bg = stretched("Background", Color(0.5f, 0.5f, 0.5f, 1));
        Image* fill = stretched("Fill", Color::red());
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        fill->SetFillAmount(0.5f);
        return {root, c, bg, fill};
    }
    static Vector3 At(const DynamicVertex& v) { return {v.x, v.y, v.z}; }
    // The dynamic draws made inside camera views (the overlay has none of its own view's).
    std::vector<const RecordingBackend::Dynamic*> InWorld() const {
        std::vector<const RecordingBackend::Dynamic*> out;
        for (const auto& d : backend.dynamics)
            if (d.depthTest)
                out.push_back(&d);
        return out;
    }
};

// Canvas pixel (x, y) of a bar lands at position + rotation * (0.01 x, 0.01 y, 0); the fill
// covers the left half; canvas groups fade it and text lies in its plane. Nothing of it goes
// through the overlay.
TEST_F(WorldCanvas, ImagesLandOnTheirWorldCornersThroughTheUiGeometry) {
    AddCamera({0, 1, -6}, {0, 1, 0});
    const Vector3 position(1, 2, 3);
    Bar bar = AddBar(position, 30.0f);
    const Quaternion rotation = Quaternion::Euler(0, 30, 0);
    auto world = [&](float x, float y) { return position + rotation * Vector3(x * 0.01f, y * 0.01f, 0); };
    renderer.Render();

    ASSERT_EQ(backend.calls, "d") << "one draw, in the camera's view; the empty overlay draws nothing";
    const auto& d = backend.dynamics[0];
    EXPECT_TRUE(d.depthTest);
    EXPECT_EQ(d.view, 0);
    EXPECT_EQ(d.texture, SharedAtlas().texture().get()) << "untextured images use the atlas's white block";
    const Matrix4x4 vp = backend.views[0].projection * backend.views[0].view;
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(d.matrix[i], vp[i]);
    // Quad corners bottom-left, top-left, top-right, bottom-right; the pivot is the centre.
    const Vector3 expected[8] = {world(-100, -20), world(-100, 20), world(100, 20), world(100, -20),
                                 world(-100, -20), world(-100, 20), world(0, 20),   world(0, -20)};
    ASSERT_EQ(d.vertices.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_LT((At(d.vertices[i]) - expected[i]).magnitude(), 1e-4f) << "vertex " << i;
    EXPECT_EQ(d.vertices[0].r, 128);
    EXPECT_EQ(d.vertices[4].r, 255);
    EXPECT_EQ(d.vertices[4].g, 0);
    EXPECT_EQ(ui.stats().canvases, 1) << "only the overlay canvas is an overlay";
    EXPECT_EQ(ui.stats().graphics, 0);
    EXPECT_EQ(ui.worldStats().graphics, 2);

    bar.root->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Text* label = MakeText("Hp", "HP 50", {0, 0}, {200, 40}, 30);
    label->transform().SetParent(&bar.root->transform(), false);
    label->alignment = TextAnchor::MiddleCenter;
    renderer.Render();
    ASSERT_EQ(backend.calls, "d") << "text shares the atlas with the images";
    const auto& faded = backend.dynamics[0];
    ASSERT_EQ(faded.vertices.size(), 8u + 4 * 4) << "two images and four inked glyphs";
    const Vector3 normal = rotation * Vector3::forward();
    for (size_t i = 0; i < faded.vertices.size(); ++i) {
        const Vector3 p = At(faded.vertices[i]);
        EXPECT_EQ(faded.vertices[i].a, 128) << "group alpha, vertex " << i;
        EXPECT_NEAR(Vector3::Dot(p - position, normal), 0.0f, 1e-4f) << "in the canvas plane";
        EXPECT_LT((p - position).magnitude(), 1.02f) << "inside the bar";
    }
}

// A bar is drawn by each camera that shows its layer and sees it, and by no other.
TEST_F(WorldCanvas, DrawnByEveryCameraThatSeesItsLayerOnly) {
    struct Case {
        const char* name;
        Vector3 at;
        int layer;
        bool enabled;
        int draws;  // over both cameras
        int culled; // outside a view
    } cases[] = {
        {"in front of both", {0, 0, 5}, 0, true, 2, 0},
        {"behind both", {0, 0, -20}, 0, true, 0, 2},
        {"far off to the side", {60, 0, 5}, 0, true, 0, 2},
        {"half out of the left edge", {-4.0f, 0, 5}, 0, true, 2, 0},
        {"on a layer only the second camera shows", {0, 0, 5}, 9, true, 1, 0},
        {"canvas disabled", {0, 0, 5}, 0, false, 0, 0},
    };
    AddCamera({0, 0, -5}, {0, 0, 0}, 0.0f, "Main")->cullingMask = ~(1 << 9);
    AddCamera({0, 0, -5}, {0, 0, 0}, 1.0f, "Second")->clearFlags = CameraClearFlags::Depth;
    for (const Case& c : cases) {
        Bar bar = AddBar(c.at, 0.0f, c.layer);
        bar.canvas->SetEnabled(c.enabled);
        renderer.Render();
        EXPECT_EQ(static_cast<int>(InWorld().size()), c.draws) << c.name;
        EXPECT_EQ(ui.worldStats().drawn, c.draws) << c.name;
        EXPECT_EQ(ui.worldStats().culled, c.culled) << c.name;
        for (const auto* d : InWorld())
            EXPECT_EQ(d->vertices.size(), 8u) << c.name;
        Object::DestroyImmediate(bar.root);
    }
    renderer.Render();
    EXPECT_EQ(ui.worldStats().canvases, 0);
    EXPECT_TRUE(backend.dynamics.empty());

    // Content with a NaN position drops its canvas instead of sorting and culling NaNs.
    Bar broken = AddBar({0, 0, 5});
    broken.fill->rectTransform()->anchoredPosition = {NAN, 0};
    renderer.Render();
    EXPECT_TRUE(InWorld().empty());
}

// Bars take their place far to near among the transparent meshes; neighbours in that order
// share one draw, far one first.
TEST_F(WorldCanvas, SortedFarToNearWithTransparentMeshes) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    auto glass = Colored(Color(1, 1, 1, 0.5f), "Unlit/Transparent");
    glass->renderQueue = Material::kTransparentQueue;
    AddMesh(Mesh::CreateQuad(1, 1), glass, {0, 0, 10});
    AddMesh(Mesh::CreateBox(Vector3::one()), Colored(Color::white()), {3, 0, 30});
    AddBar({0, 0, 5});
    AddBar({0.5f, 0, 16});
    AddBar({-0.5f, 0, 15});
    renderer.Render();
    EXPECT_EQ(backend.calls, "mdmd") << "opaque box, far bars, glass, near bar";
    ASSERT_EQ(backend.dynamics.size(), 2u);
    const auto& far = backend.dynamics[0].vertices;
    ASSERT_EQ(far.size(), 16u);
    EXPECT_NEAR(far[0].z, 16.0f, 1e-4f);
    EXPECT_NEAR(far[8].z, 15.0f, 1e-4f);
    EXPECT_NEAR(backend.dynamics[1].vertices.at(0).z, 5.0f, 1e-4f);
    EXPECT_EQ(ui.worldStats().batches, 2);
    EXPECT_EQ(renderer.stats().batches, 2) << "mesh draws only";

    // Smoke behind the near bar draws before it, not over it.
    ParticleRenderer particles;
    renderer.AddFeature(&particles);
    GameObject* smoke = GameObject::Create("Smoke", scene);
    smoke->transform().SetPosition({0, 0, 7});
    auto* ps = smoke->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->bursts = {ParticleBurst{0, 3, 1, 0.01f}};
    ps->Play();
    ps->Simulate(0.02f);
    renderer.Render();
    EXPECT_EQ(backend.calls, "mdmdd");
    ASSERT_EQ(backend.dynamics.size(), 3u);
    EXPECT_EQ(backend.dynamics[1].texture, particles.defaultTexture().get());
    EXPECT_NEAR(backend.dynamics[2].vertices.at(0).z, 5.0f, 1e-4f);
    renderer.RemoveFeature(&particles);
}

// World canvases change nothing about the overlay: its quads, order and batches stay the same.
TEST_F(WorldCanvas, OverlayIsTheSameWithWorldCanvasesAround) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    Make("Panel", nullptr, {0, 0}, {600, 400}, Color::blue());
    Make("Button", nullptr, {0, -100}, {200, 80}, Color::green());
    MakeText("Title", "关卡 3", {0, 100}, {400, 80});
    renderer.Render();
    ASSERT_EQ(backend.dynamics.size(), 1u);
    const auto before = backend.dynamics[0];
    const auto stats = ui.stats();
    AddBar({0, 0, 2});
    AddBar({1, 0, 4});
    renderer.Render();
    ASSERT_EQ(backend.calls, "dd");
    const auto& after = backend.dynamics[1];
    EXPECT_FALSE(after.depthTest);
    EXPECT_EQ(after.view, static_cast<int>(backend.views.size()) - 1) << "the overlay's own view";
    ASSERT_EQ(after.vertices.size(), before.vertices.size());
    for (size_t i = 0; i < after.vertices.size(); ++i) {
        EXPECT_EQ(after.vertices[i].x, before.vertices[i].x);
        EXPECT_EQ(after.vertices[i].y, before.vertices[i].y);
        EXPECT_EQ(after.vertices[i].u, before.vertices[i].u);
    }
    EXPECT_EQ(after.indices, before.indices);
    EXPECT_EQ(ui.stats().graphics, stats.graphics);
    EXPECT_EQ(ui.stats().batches, stats.batches);
}

} // namespace
} // namespace engine::test
