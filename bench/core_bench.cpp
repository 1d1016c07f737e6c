// One headless frame of the engine loop: the fixed cost, the per-behaviour cost of the update
// passes, and the cost of polling routines that wait on game time.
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
