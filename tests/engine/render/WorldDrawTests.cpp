/*
 * Renders particle systems and 3D text into a recording backend and checks the recorded geometry,
 * texture, tint and depth flag instead of pixels. Each test fills the scene, calls Render and
 * reads backend.dynamics, which is expected to hold that frame's draws alone. The particle and
 * text features are registered with the renderer once, by the fixture. Many expected values follow
 * from where the camera stands relative to the objects, so moving either means working them out
 * again.
 */
#include "UiDrawFixture.h"

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextMeshRenderer.h"

namespace engine::test {
namespace {

// Particles and 3D text through a recording backend.
class WorldDraw : public RenderScene {
protected:
    // The body runs after the members are built, so the feature addresses handed over here already
    // point at constructed objects.
    WorldDraw() {
        renderer.SetFramebuffer(200, 200);
        renderer.AddFeature(&particles);
        renderer.AddFeature(&texts);
    }
    // Makes a system whose live particles are exactly the `count` of one burst: the steady rate is
    // zero and it does not loop. The 0.05 s of simulation carries it past the burst at time 0, so
    // quads exist before the first Render.
    ParticleSystem* Burst(const Vector3& at, int count, int layer = 0) {
        GameObject* go = GameObject::Create("Burst", scene);
        go->transform().SetPosition(at);
        go->SetLayer(layer);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->looping = false;
        ps->rateOverTime = 0;
        ps->startSpeed = 1;
        ps->startColor = Color(1, 0, 0, 1);
        ps->bursts = {ParticleBurst{0, count, 1, 0.01f}};
        ps->Play();
        ps->Simulate(0.05f);
        return ps;
    }
    // Unit normal of the quad starting at vertex `first`.
    static Vector3 Normal(const std::vector<DynamicVertex>& v, size_t first) {
        // The first three corners fix the plane. The sign of the cross product depends on their
        // winding, so callers compare the absolute value of the dot product.
        const Vector3 a(v[first].x, v[first].y, v[first].z),
            b(v[first + 1].x, v[first + 1].y, v[first + 1].z),
            c(v[first + 2].x, v[first + 2].y, v[first + 2].z);
        return Vector3::Cross(b - a, c - a).normalized();
    }

    // Must stay above `renderer`, whose initializer uses it: members are built in declaration
    // order.
    RecordingBackend backend;
    RenderSubsystem renderer{backend};
    ParticleRenderer particles;
    TextMeshRenderer texts{SharedAtlas()};
};

// Every live particle is one quad facing the camera, drawn depth tested after the meshes, in
// the cameras that show its layer only.
TEST_F(WorldDraw, ParticlesAreCameraFacingQuadsInCamerasOfTheirLayer) {
    Camera* cam = AddCamera({3, 2, -8}, {0, 0, 0});
    AddMesh(Mesh::CreateBox(Vector3::one()), Colored(Color::white()), {0, 0, 3});
    ParticleSystem* ps = Burst({0, 0, 0}, 25);
    renderer.Render();
    ASSERT_EQ(backend.dynamics.size(), 1u);
    // Refers into the recording, so it must not be read after the next Render.
    const auto& d = backend.dynamics[0];
    // Four corners for each of the 25 particles, 100 vertices with none shared between quads.
    EXPECT_EQ(d.vertices.size(), 4u * 25);
    EXPECT_TRUE(d.depthTest);
    EXPECT_EQ(d.texture, particles.defaultTexture().get()) << "no material: the soft dot";
    EXPECT_EQ(d.vertices[0].r, 255);
    EXPECT_EQ(d.vertices[0].g, 0);
    // The box is recorded in batches rather than in dynamics, which is why dynamics still holds a
    // single draw.
    EXPECT_GT(backend.batches.size(), 0u);
    for (size_t q = 0; q < d.vertices.size(); q += 4)
        EXPECT_NEAR(std::fabs(Vector3::Dot(Normal(d.vertices, q), cam->transform().forward())), 1.0f, 1e-3f);
    // Far particles come first so near ones blend over them.
    const Vector3 eye = cam->transform().position();
    // Depth along the view direction, not straight-line distance, measured at the first corner of
    // the quad.
    auto dist = [&](size_t q) {
        return Vector3::Dot(Vector3(d.vertices[q].x, d.vertices[q].y, d.vertices[q].z) - eye,
                            cam->transform().forward());
    };
    for (size_t q = 4; q < d.vertices.size(); q += 4)
        EXPECT_GE(dist(q - 4) + 0.6f, dist(q));

    // The mask keeps every layer bit except 8. Both changes are needed: left on layer 0, the
    // system would still pass this mask.
    cam->cullingMask = ~(1 << 8);
    ps->gameObject().SetLayer(8);
    renderer.Render();
    EXPECT_TRUE(backend.dynamics.empty()) << "culled by layer";
}

// The emoji bubble's case: a renderer's own material gets a new texture at run time; another
// renderer sharing the original material keeps its look.
TEST_F(WorldDraw, ParticleMaterialTextureSwapsAtRunTime) {
    // Looking straight along +z makes depth grow with z, so the system at z = 1 is the far one and
    // the one at z = 0 the near one.
    AddCamera({0, 0, -8}, {0, 0, 0});
    auto shared = std::make_shared<Material>("Particles/Standard Unlit");
    auto happy = std::make_shared<Texture>(8, 8), angry = std::make_shared<Texture>(8, 8);
    shared->SetTexture("_MainTex", happy);
    shared->SetColor("_Color", Color(1, 1, 1, 0.5f));
    ParticleSystem* a = Burst({-1, 0, 0}, 3);
    ParticleSystem* b = Burst({1, 0, 1}, 3);
    auto* ra = a->gameObject().AddComponent<ParticleSystemRenderer>();
    auto* rb = b->gameObject().AddComponent<ParticleSystemRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);
    renderer.Render();
    ASSERT_EQ(backend.dynamics.size(), 1u) << "one texture, one draw";
    EXPECT_EQ(backend.dynamics[0].texture, happy.get());
    // Material alpha 0.5 times particle alpha 1 gives 127.5 of 255, recorded as 128.
    EXPECT_EQ(backend.dynamics[0].vertices[0].a, 128) << "material tint times particle colour";

    // material() has to give `ra` an instance of its own. If it returned the shared one, both
    // systems would turn angry and still fit in one draw.
    ra->material().SetTexture("_MainTex", angry);
    renderer.Render();
    // Two textures cannot share a draw, so the batch splits, and the far system `b` is recorded
    // first.
    ASSERT_EQ(backend.dynamics.size(), 2u);
    EXPECT_EQ(backend.dynamics[0].texture, happy.get()) << "the far system, still on the shared material";
    EXPECT_EQ(backend.dynamics[1].texture, angry.get());
    EXPECT_EQ(shared->mainTexture(), happy);
}

// 3D text lies in its object's plane, centred on it for a centre anchor, and turns to the
// camera when asked.
TEST_F(WorldDraw, TextMeshSitsOnItsObjectOrFacesTheCamera) {
    // Glyph quads and the texture check below depend on the atlas, so stop here with its error
    // rather than fail later on missing geometry.
    ASSERT_TRUE(SharedAtlas().Ready()) << SharedAtlas().error();
    Camera* cam = AddCamera({4, 3, -6}, {0, 1, 0});
    GameObject* go = GameObject::Create("HeadShot", scene);
    go->transform().SetPosition({0, 1, 0});
    auto* t = go->AddComponent<TextMesh>();
    t->text = "HEADSHOT";
    t->fontSize = 40;
    t->characterSize = 0.1f; // 0.4 m per em
    t->color = Color(1, 0.8f, 0, 1);
    renderer.Render();
    ASSERT_EQ(backend.dynamics.size(), 1u);
    const auto& d = backend.dynamics[0];
    // One quad for each of the eight letters.
    EXPECT_EQ(d.vertices.size(), 4u * 8);
    EXPECT_EQ(d.texture, SharedAtlas().texture().get());
    EXPECT_TRUE(d.depthTest);
    // The bounds start inverted so that the first vertex replaces all four.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const auto& v : d.vertices) {
        // The camera looks from the side and above, so a constant z shows that the text did not
        // turn towards it.
        EXPECT_NEAR(v.z, 0.0f, 1e-4f) << "in the object's XY plane";
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // No anchor is set, so these two checks also hold the default anchor to the object's centre,
    // (0, 1).
    EXPECT_NEAR((x0 + x1) / 2, 0.0f, 0.1f);
    EXPECT_NEAR((y0 + y1) / 2, 1.0f, 0.1f);
    EXPECT_GT(x1 - x0, 1.5f) << "eight capitals at 0.4 m";
    EXPECT_LT(y1 - y0, 0.5f);

    t->faceCamera = true;
    renderer.Render();
    // Fetched again because Render has replaced the recording `d` pointed into; at() throws if
    // nothing was drawn.
    const auto& f = backend.dynamics.at(0);
    for (size_t q = 0; q < f.vertices.size(); q += 4)
        EXPECT_NEAR(std::fabs(Vector3::Dot(Normal(f.vertices, q), cam->transform().forward())), 1.0f, 1e-3f);
    // Empty text must leave no draw at all, not a draw with zero vertices.
    t->text.clear();
    renderer.Render();
    EXPECT_TRUE(backend.dynamics.empty());
}

} // namespace
} // namespace engine::test
