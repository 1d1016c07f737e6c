#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/tween/TweenManager.h"

// Counts heap allocations, to show that a steady-state pass allocates nothing. The replacements
// stay out of line, or GCC pairs the inlined malloc()/free() with new/delete and warns.
namespace {
std::atomic<long> gAllocations{0};
} // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenManager;
using engine::UpdateType;

constexpr float kFrame = 1.0f / 60.0f;

// N float tweens that never finish (infinite yoyo), so every pass steps all of them. The second
// argument picks the ease: 0 the default OutQuad, 1 InOutSine (adds a cosf per tween).
void BM_UpdateFloatTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Ease ease = state.range(1) == 0 ? Ease::OutQuad : Ease::InOutSine;
    TweenManager manager;
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        manager
            .To<float>([v] { return *v; }, [v](float x) { *v = x; }, 10.0f,
                       0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(ease);
    }
    manager.Update(UpdateType::Normal, kFrame, kFrame); // start-up out of the timed loop
    const long before = gAllocations.load();
    for (auto _ : state) {
        manager.Update(UpdateType::Normal, kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs_per_pass"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateFloatTweens)->Args({1000, 0})->Args({1000, 1});

// N looping sequences, each with three nested tweens, an interval and two callbacks.
void BM_UpdateSequences(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenManager manager;
    std::vector<float> values(static_cast<std::size_t>(count) * 3, 0.0f);
    int callbacks = 0;
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<std::size_t>(i) * 3];
        auto to = [&manager](float* target, float end, float duration) {
            return manager.To<float>([target] { return *target; }, [target](float x) { *target = x; }, end,
                                     duration);
        };
        manager.CreateSequence()
            .Append(to(&v[0], 1.0f, 0.3f))
            .Join(to(&v[1], 2.0f, 0.4f))
            .AppendInterval(0.1f)
            .AppendCallback([&callbacks] { ++callbacks; })
            .Append(to(&v[2], 3.0f, 0.2f))
            .InsertCallback(0.15f, [&callbacks] { ++callbacks; })
            .SetLoops(-1, i % 2 == 0 ? LoopType::Yoyo : LoopType::Restart);
    }
    manager.Update(UpdateType::Normal, kFrame, kFrame);
    const long before = gAllocations.load();
    for (auto _ : state) {
        manager.Update(UpdateType::Normal, kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs_per_pass"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(callbacks);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateSequences)->Arg(100);

// Create, run one frame and kill a short tween: the pooled record is reused every time.
void BM_SpawnStepKill(benchmark::State& state) {
    TweenManager manager;
    float value = 0.0f;
    for (auto _ : state) {
        engine::Tween t =
            manager.To<float>([&value] { return value; }, [&value](float x) { value = x; }, 1.0f, 0.25f);
        manager.Update(UpdateType::Normal, kFrame, kFrame);
        t.Kill();
    }
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_SpawnStepKill);

} // namespace

BENCHMARK_MAIN();
