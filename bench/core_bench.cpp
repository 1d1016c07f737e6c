// One headless frame of the engine loop: the fixed cost, the per-behaviour cost of the update
// passes, and the cost of polling routines that wait on game time; and the look-ups behaviours
// make every frame (world poses deep in a rig, components of their own object).
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using namespace engine;

class Spinner : public Behaviour {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

// A behaviour with no per-frame hook (colliders, bodies, markers: most of a level's).
class Still : public Behaviour {};
class Tagged : public Behaviour {};
class TaggedBox : public Tagged {};
class Absent : public Behaviour {};

// A chain of `depth` transforms, each moved and turned a little; returns the deepest.
Transform& Chain(int depth) {
    Transform* t = &GameObject::Create("bone0")->transform();
    for (int i = 1; i < depth; ++i) {
        t = &GameObject::Create("bone", t)->transform();
        t->SetLocalPosition({0, 0.3f, 0.05f});
        t->SetLocalEulerAngles({5, 10, 0});
    }
    return *t;
}

// Waits half a second of game time, over and over: most frames only poll the wait.
Routine Pulse(int* beats) {
    while (true) {
        co_await Seconds{0.5f};
        ++*beats;
    }
}

void BM_TickEmpty(benchmark::State& state) {
    Engine engine;
    for (auto _ : state)
        engine.Tick(Engine::kHeadlessDelta);
}
BENCHMARK(BM_TickEmpty);

void BM_TickBehaviours(benchmark::State& state) {
    Engine engine;
    for (int64_t i = 0; i < state.range(0); ++i)
        GameObject::Create("spinner")->AddComponent<Spinner>();
    engine.Tick(Engine::kHeadlessDelta); // Start pass out of the way
    for (auto _ : state)
        engine.Tick(Engine::kHeadlessDelta);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickBehaviours)->Arg(1000);

// A level's worth of behaviours of which few have Update: the passes should cost what the
// few cost.
void BM_TickMostlyStill(benchmark::State& state) {
    Engine engine;
    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("brick");
        go->AddComponent<Still>();
        go->AddComponent<Still>();
    }
    for (int i = 0; i < 100; ++i)
        GameObject::Create("spinner")->AddComponent<Spinner>();
    for (int i = 0; i < 3; ++i) // every hook has run once, fixed steps included
        engine.Tick(Engine::kHeadlessDelta);
    for (auto _ : state)
        engine.Tick(Engine::kHeadlessDelta);
}
BENCHMARK(BM_TickMostlyStill)->Arg(2000);

// World position of the deepest bone, read over and over with nothing moving.
void BM_DeepWorldPositionRead(benchmark::State& state) {
    Engine engine;
    Transform& leaf = Chain(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(leaf.position());
}
BENCHMARK(BM_DeepWorldPositionRead)->Arg(16);

// The root moves, then the deepest bone's position and rotation are read: an animated rig.
void BM_DeepWorldPoseAfterRootMove(benchmark::State& state) {
    Engine engine;
    Transform& leaf = Chain(static_cast<int>(state.range(0)));
    Transform& root = leaf.root();
    float x = 0;
    for (auto _ : state) {
        root.SetLocalPosition({x += 0.01f, 0, 0});
        benchmark::DoNotOptimize(leaf.position());
        benchmark::DoNotOptimize(leaf.rotation());
    }
}
BENCHMARK(BM_DeepWorldPoseAfterRootMove)->Arg(16);

// GetComponent on an object with a few components: the exact type, a base class, and a miss.
void BM_GetComponent(benchmark::State& state) {
    Engine engine;
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Still>();
    go->AddComponent<Spinner>();
    go->AddComponent<Still>();
    go->AddComponent<TaggedBox>();
    const int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (which == 0)
            benchmark::DoNotOptimize(go->GetComponent<TaggedBox>());
        else if (which == 1)
            benchmark::DoNotOptimize(go->GetComponent<Tagged>());
        else
            benchmark::DoNotOptimize(go->GetComponent<Absent>());
    }
    state.SetLabel(which == 0 ? "exact" : which == 1 ? "base" : "miss");
}
BENCHMARK(BM_GetComponent)->Arg(0)->Arg(1)->Arg(2);

void BM_TickRoutines(benchmark::State& state) {
    Engine engine;
    auto* host = GameObject::Create("host")->AddComponent<Spinner>();
    int beats = 0;
    for (int64_t i = 0; i < state.range(0); ++i)
        host->StartRoutine(Pulse(&beats));
    engine.Tick(Engine::kHeadlessDelta);
    for (auto _ : state)
        engine.Tick(Engine::kHeadlessDelta);
    benchmark::DoNotOptimize(beats);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickRoutines)->Arg(200);

} // namespace

BENCHMARK_MAIN();
