#include "UiDrawFixture.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextMeshRenderer.h"

namespace engine::test {
namespace {

// What draws is what registered itself: these follow enabling, activation, destruction and
// moves in the hierarchy without any walk over the scene.
class LiveDraw : public RenderScene {
protected:
    LiveDraw() {
        renderer.SetFramebuffer(200, 200);
        renderer.AddFeature(&particles);
        renderer.AddFeature(&texts);
        camera = AddCamera({0, 0, -10}, {0, 0, 0});
        glass->renderQueue = Material::kTransparentQueue;
    }
    // A transparent box under `parent` with its own tint, so its instance can be told apart.
    MeshRenderer* Glass(const char* name, Transform* parent, const Color& tint) {
        MeshRenderer* r = AddMesh(box, glass, Vector3::zero(), Vector3::one(), 0, name);
        r->transform().SetParent(parent, false);
        MaterialPropertyBlock block;
        block.SetColor("_Color", tint);
        r->SetPropertyBlock(block);
        return r;
    }
    // Red channel of each transparent instance, in the order drawn.
    std::vector<float> Reds() {
        renderer.Render();
        std::vector<float> out;
        for (const auto& b : backend.batches)
            if (b.pass == RenderPass::Transparent)
                for (const auto& inst : b.instances)
                    out.push_back(inst.color[0]);
        return out;
    }
    // Renderers drawn, particle quads and text glyph runs of the last frame.
    struct Counts {
        int meshes, particles, texts;
        bool operator==(const Counts&) const = default;
    };
    Counts Drawn() {
        renderer.Render();
        return {renderer.stats().renderers, particles.stats().particles, texts.stats().texts};
    }

    RecordingBackend backend;
    RenderSubsystem renderer{backend};
    ParticleRenderer particles;
    TextMeshRenderer texts{SharedAtlas()};
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> box = Mesh::CreateBox(Vector3::one());
    std::shared_ptr<Material> glass = Colored(Color(1, 1, 1, 0.5f), "Unlit/Transparent");
};

TEST_F(LiveDraw, RenderersLeaveWhenDisabledDeactivatedOrDestroyedAndComeBack) {
    GameObject* group = GameObject::Create("Group", scene);
    AddMesh(box, Colored(Color::white()), {0, 0, 0})->transform().SetParent(&group->transform());
    GameObject* burst = GameObject::Create("Burst", &group->transform());
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->rateOverTime = 0;
    ps->bursts = {ParticleBurst{0, 5, 1, 0.01f}};
    ps->Play();
    ps->Simulate(0.05f);
    GameObject* label = GameObject::Create("Label", &group->transform());
    label->AddComponent<TextMesh>()->text = "7";
    const Counts all{1, 5, 1}, none{0, 0, 0};
    ASSERT_EQ(Drawn(), all);

    group->SetActive(false);
    EXPECT_EQ(Drawn(), none) << "deactivated with their parent";
    group->SetActive(true);
    EXPECT_EQ(Drawn(), all);

    auto* mesh = group->GetComponentInChildren<MeshRenderer>();
    mesh->SetEnabled(false);
    label->GetComponent<TextMesh>()->SetEnabled(false);
    EXPECT_EQ(Drawn(), (Counts{0, 5, 0}));
    mesh->SetEnabled(true);
    label->GetComponent<TextMesh>()->SetEnabled(true);
    EXPECT_EQ(Drawn(), all);

    // A deferred destroy takes effect at the end of the frame; an immediate one at once.
    Object::Destroy(burst);
    engine.Tick(Engine::kHeadlessDelta);
    EXPECT_EQ(Drawn(), (Counts{1, 0, 1}));
    Object::DestroyImmediate(mesh);
    Object::DestroyImmediate(group);
    EXPECT_EQ(Drawn(), none);
}

// Equal depth: transparent instances keep the hierarchy order (later siblings on top), which a
// list kept in the order things were enabled would lose.
TEST_F(LiveDraw, EqualDepthOrderFollowsTheHierarchyNotTheEnableOrder) {
    GameObject* root = GameObject::Create("Root", scene);
    Transform* parent = &root->transform();
    MeshRenderer* red = Glass("Red", parent, Color(1, 0, 0, 1));
    MeshRenderer* half = Glass("Half", parent, Color(0.5f, 0, 0, 1));
    Glass("Dark", parent, Color(0, 0, 0, 1));
    EXPECT_EQ(Reds(), (std::vector<float>{1, 0.5f, 0}));

    red->SetEnabled(false);
    EXPECT_EQ(Reds(), (std::vector<float>{0.5f, 0}));
    red->SetEnabled(true);
    EXPECT_EQ(Reds(), (std::vector<float>{1, 0.5f, 0})) << "back in its place, not last";

    red->transform().SetAsLastSibling();
    EXPECT_EQ(Reds(), (std::vector<float>{0.5f, 0, 1}));
    half->transform().SetSiblingIndex(2);
    EXPECT_EQ(Reds(), (std::vector<float>{0, 1, 0.5f}));

    // A new root placed before this one brings its renderer ahead of all three.
    GameObject* early = GameObject::Create("Early", scene);
    early->transform().SetSiblingIndex(0);
    half->transform().SetParent(&early->transform(), false);
    EXPECT_EQ(Reds(), (std::vector<float>{0.5f, 0, 1}));
}

// Cameras of equal depth draw in hierarchy order; the first light in the hierarchy lights.
TEST_F(LiveDraw, CameraTiesAndTheSunFollowTheHierarchy) {
    Camera* second = AddCamera({0, 0, -10}, {0, 0, 0}, 0.0f, "Second");
    second->backgroundColor = Color::red();
    auto view = [&](size_t i) { return backend.views.at(i).background.r; };
    renderer.Render();
    ASSERT_EQ(backend.views.size(), 2u);
    EXPECT_EQ(view(0), 0.0f);
    EXPECT_EQ(view(1), 1.0f);
    second->transform().SetAsFirstSibling();
    renderer.Render();
    EXPECT_EQ(view(0), 1.0f);
    EXPECT_EQ(view(1), 0.0f);
    camera->SetEnabled(false);
    renderer.Render();
    EXPECT_EQ(backend.views.size(), 1u);

    GameObject* sun = GameObject::Create("Sun", scene);
    sun->AddComponent<Light>()->color = Color::blue();
    GameObject* lamp = GameObject::Create("Lamp", scene);
    lamp->AddComponent<Light>()->color = Color::green();
    auto lit = [&] {
        renderer.Render();
        return backend.lightings.at(0).color;
    };
    EXPECT_EQ(lit().b, 1.0f);
    sun->SetActive(false);
    EXPECT_EQ(lit().g, 1.0f);
    sun->SetActive(true);
    EXPECT_EQ(lit().b, 1.0f) << "the first in the hierarchy again";
    lamp->transform().SetAsFirstSibling();
    EXPECT_EQ(lit().g, 1.0f);

    // Two on one object: the one attached first lights, whichever was enabled last.
    auto* extra = lamp->AddComponent<Light>();
    extra->color = Color::red();
    Light* first = lamp->GetComponent<Light>();
    first->SetEnabled(false);
    EXPECT_EQ(lit().r, 1.0f);
    first->SetEnabled(true);
    EXPECT_EQ(lit().g, 1.0f) << "attach order on one object";
}

} // namespace
} // namespace engine::test
