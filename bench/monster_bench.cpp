// The shipped monster templates: how long one takes to instantiate, what it is made of, and what
// a level's worth of them costs per frame while they stand and idle.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/enemies/monsters/MonsterTemplateRules.h"
#include "tests/game/enemies/monsters/MonsterWorld.h"

namespace {

const std::string& ClassAt(int index) {
    return MonsterTemplateRules::Classes().at(static_cast<std::size_t>(index));
}

// Instantiate and destroy one template; the counters say what one copy holds.
void BM_InstantiateMonster(benchmark::State& state) {
    MonsterWorld world(PLUSH_SOURCE_CONTENT_DIR);
    const std::string& cls = ClassAt(static_cast<int>(state.range(0)));
    state.SetLabel(cls);
    engine::GameObject* probe = world.Spawn(cls);
    if (!probe)
        throw std::runtime_error("no template " + cls);
    state.counters["renderers"] =
        static_cast<double>(probe->GetComponentsInChildren<engine::MeshRenderer>(true).size());
    state.counters["bodies"] =
        static_cast<double>(probe->GetComponentsInChildren<engine::Rigidbody>().size());
    engine::Object::Destroy(probe);
    world.Tick(1);
    for (auto _ : state) {
        engine::GameObject* go = world.Spawn(cls);
        benchmark::DoNotOptimize(go);
        state.PauseTiming();
        engine::Object::Destroy(go);
        world.Tick(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateMonster)->DenseRange(0, 13)->Unit(benchmark::kMicrosecond);

// One 60 Hz frame with eight monsters idling on the ground (the largest level draw).
void BM_FrameWithEightMonsters(benchmark::State& state) {
    MonsterWorld world(PLUSH_SOURCE_CONTENT_DIR);
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
    for (int i = 0; i < 8; ++i)
        world.Spawn(ClassAt(i * 13 / 7),
                    {static_cast<float>(i % 4) * 4.0f - 6.0f, 0, static_cast<float>(i / 4) * 4.0f});
    world.Tick(10);
    for (auto _ : state)
        world.Tick(1);
}
BENCHMARK(BM_FrameWithEightMonsters)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
