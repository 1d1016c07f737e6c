/*
 * Times one frame of animation for six animators of eleven bones, either playing one looping clip
 * or blending two, and reports heap allocations per frame. World builds the clips, a two-state
 * controller and the bone hierarchies, then runs three passes so that binding and buffer growth
 * are over before timing starts. Run takes the allocation count after that set-up and divides the
 * growth during the timed loop by the frames. The count comes from the replaced global operator
 * new, so it covers the whole program, not just the animation code.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventTarget.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSubsystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Counts heap allocations, to show that a steady-state pass allocates nothing. Kept out of
// line so GCC does not pair an inlined malloc()/free() with new/delete and warn.
namespace {
std::atomic<long> gAllocations{0};
} // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    // Relaxed order is enough: only the total matters, and no other data is published through the
    // counter.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
// Must pair with the malloc() in operator new above; replacing only one of the two would mix
// allocators.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

// The eleven bones of a plush monster, as paths below its root.
const char* const kBones[] = {"Hips",
                              "Hips/Spine",
                              "Hips/Spine/Chest",
                              "Hips/Spine/Chest/Neck",
                              "Hips/Spine/Chest/Neck/Head",
                              "Hips/Spine/Chest/LeftArm",
                              "Hips/Spine/Chest/LeftArm/LeftForearm",
                              "Hips/Spine/Chest/RightArm",
                              "Hips/Spine/Chest/RightArm/RightForearm",
                              "Hips/LeftLeg",
                              "Hips/RightLeg"};

// `phase` shifts the whole motion so that two clips give different poses to blend: with 5, the
// height runs from 5 to 5.1 and the second Euler angle from 5 to 95.
std::unique_ptr<AnimationClip> MakeClip(const std::string& name, float phase) {
    auto clip = std::make_unique<AnimationClip>();
    clip->name = name;
    clip->length = 1;
    clip->loop = true;
    for (const char* path : kBones) {
        BoneCurve c;
        c.path = path;
        // The bound is inclusive: 31 keys from t = 0 to t = 1, so the last key falls exactly on
        // the clip's length.
        for (int k = 0; k <= 30; ++k) {
            const float t = static_cast<float>(k) / 30.0f;
            c.position.push_back({t, Vector3(0, 0.1f * t + phase, 0)});
            c.rotation.push_back({t, Quaternion::Euler(0, 90 * t + phase, 10 * t)});
        }
        clip->curves.push_back(std::move(c));
    }
    clip->events.push_back({0.5f, "CheckToPlayFootStepSound", 0, 0, {}});
    return clip;
}

// Takes the footstep event the way the monster does.
class FootstepListener : public Behaviour, public AnimationEventTarget {
public:
    int steps = 0;
    bool OnAnimationEvent(std::string_view name, const AnimationEventArgs&) override {
        steps += name == "CheckToPlayFootStepSound" ? 1 : 0;
        return true;
    }
};

// `engine` is declared first because the subsystem is constructed from it, and members are built
// in declaration order.
struct World {
    Engine engine;
    AnimatorSubsystem animation{engine};
    std::unique_ptr<AnimationClip> walk = MakeClip("Run", 0), idle = MakeClip("Idle", 5);
    AnimatorController controller;
    std::vector<Animator*> animators;

    explicit World(bool crossFading) {
        const int trigger = controller.AddParameter("Throw", AnimatorControllerParameterType::Trigger);
        AnimatorControllerLayer layer;
        layer.name = "Base";
        AnimatorState run;
        run.name = "Run";
        run.clip = walk.get();
        AnimatorStateTransition t;
        // An index into layer.states, where Idle is put second below.
        t.destination = 1;
        t.conditions.push_back({trigger, AnimatorConditionMode::If, 0});
        t.duration = 1e6f; // a fade that never ends: both states sample every frame
        run.transitions.push_back(t);
        AnimatorState idleState;
        idleState.name = "Idle";
        idleState.clip = idle.get();
        // The list takes copies, so the transition has to be in `run` before this line.
        layer.states = {run, idleState};
        controller.layers.push_back(layer);

        for (int m = 0; m < 6; ++m) {
            GameObject* root = GameObject::Create("Monster" + std::to_string(m));
            // Parents come before their children in kBones, so Find() meets a bone that already
            // exists. "Hips/Spine/Chest" gives parent "Hips/Spine" and name "Chest"; "Hips" has no
            // slash and hangs on the root.
            for (const char* path : kBones) {
                std::string p = path;
                const auto slash = p.rfind('/');
                Transform* parent = slash == std::string::npos ? &root->transform()
                                                               : root->transform().Find(p.substr(0, slash));
                GameObject::Create(p.substr(slash == std::string::npos ? 0 : slash + 1), parent);
            }
            root->AddComponent<FootstepListener>();
            Animator* a = root->AddComponent<Animator>();
            a->SetRuntimeAnimatorController(static_cast<const RuntimeAnimatorController*>(&controller));
            // Set before the warm-up passes below, so the fade is under way when timing starts.
            if (crossFading)
                a->SetTrigger("Throw");
            animators.push_back(a);
        }
        for (int i = 0; i < 3; ++i) // bind, warm the scratch buffers, start the fade
            animation.Animate(1.0f / 60.0f);
    }
};

void Run(benchmark::State& state, bool crossFading) {
    World world(crossFading);
    long frames = 0;
    // Read after World is built, which keeps its allocations out of the figure.
    const long before = gAllocations.load();
    for (auto _ : state) {
        for (Animator* a : world.animators)
            a->Evaluate(1.0f / 60.0f);
        ++frames;
    }
    // A steady state shows 0 here; the test avoids a division by zero when no frame ran.
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames) : 0.0;
    state.counters["bones"] = 6 * 11;
}

// Six animators of eleven bones, one frame: one looping state each.
void BM_SixMonstersOneState(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_SixMonstersOneState);

// The same, every animator halfway through a cross-fade (two clips sampled and blended).
void BM_SixMonstersCrossFading(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_SixMonstersCrossFading);

} // namespace

BENCHMARK_MAIN();
