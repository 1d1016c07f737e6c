// Navigation costs for a level: a 100 x 100 m ground with 24 building blocks baked at 0.3 m
// cells, the same mesh read back from its stored bytes instead, and one crowd update with 13 walking agents
// (through our agents, and the same DetourCrowd update on its own).
#include <benchmark/benchmark.h>

#include <recastnavigation/DetourCrowd.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavMeshFingerprint.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/SceneNavMeshBaker.h"

namespace {

using namespace engine;

// A 6 x 4 grid of blocks, 8 to 12 m wide and 6 to 16 m tall, with streets between them.
std::vector<NavMeshBuildSource> Level() {
    std::vector<NavMeshBuildSource> out;
    NavMeshBuildSource ground;
    ground.center = {0, -0.5f, 0};
    ground.halfExtents = {50, 0.5f, 50};
    out.push_back(ground);
    for (int i = 0; i < 24; ++i) {
        NavMeshBuildSource b;
        const int col = i % 6, row = i / 6;
        const float w = 8.0f + static_cast<float>((i * 7) % 5);
        b.center = {-40.0f + static_cast<float>(col) * 16.0f, 0, -36.0f + static_cast<float>(row) * 24.0f};
        b.halfExtents = {w * 0.5f, 3.0f + static_cast<float>((i * 3) % 6), w * 0.4f};
        b.center.y = b.halfExtents.y;
        b.rotation = Quaternion::Euler(0, static_cast<float>((i * 13) % 30), 0);
        b.walkable = false;
        out.push_back(b);
    }
    return out;
}

void BM_BakeLevel(benchmark::State& state) {
    Engine engine;
    const auto sources = Level();
    for (auto _ : state) {
        auto mesh = NavMesh::Bake(sources, NavMeshBuildSettings{});
        if (!mesh)
            state.SkipWithError("bake failed");
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond);

// What a level load does with a stored mesh: the file's bytes decoded, the fingerprint of the
// level's sources checked, the tile checked and Detour, its query and crowd set up.
void BM_LoadStoredLevel(benchmark::State& state) {
    Engine engine;
    const auto sources = Level();
    NavMeshFile stored;
    stored.tile = NavMesh::BakeTileData(sources, {});
    stored.fingerprint = NavMeshFingerprint(sources, {});
    const std::string bytes = stored.Encode();
    for (auto _ : state) {
        NavMeshFile file;
        std::string error;
        if (!NavMeshFile::Decode(bytes, file, error) || file.fingerprint != NavMeshFingerprint(sources, {})) {
            state.SkipWithError("the stored mesh does not decode");
            break;
        }
        auto mesh = NavMesh::FromTileData(file.tile, {});
        if (!mesh)
            state.SkipWithError("the stored mesh does not load");
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadStoredLevel)->Unit(benchmark::kMillisecond);

// The same level as scene objects: collecting the sources is part of the cost.
void BM_BakeSceneLevel(benchmark::State& state) {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("level");
    for (const auto& s : Level()) {
        GameObject* go = GameObject::Create("block", scene);
        go->transform().SetPositionAndRotation(s.center, s.rotation);
        auto* src = go->AddComponent<NavMeshSource>();
        src->size = s.halfExtents * 2.0f;
        src->walkable = s.walkable;
    }
    for (auto _ : state) {
        auto mesh = SceneNavMeshBaker::Bake(*scene);
        if (!mesh)
            state.SkipWithError("bake failed");
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_BakeSceneLevel)->Unit(benchmark::kMillisecond);

// A level as the game loads it: a 48 x 48 m ground and 24 building blocks (4 to 6 m wide, 3 to
// 8 m tall, 6 x 4 with streets between) as scene objects, baked by the NavigationSystem when the
// SceneManager reports the scene loaded. Timed per load: building the objects is part of it.
void BM_LoadLevelSceneWithBake(benchmark::State& state) {
    Engine engine;
    NavigationSystem nav{engine};
    Debug::SetSink([](int, std::string_view) {});
    engine.scenes().SetBuildList({{"Level", "scenes/Level.scene.json"}});
    engine.scenes().SetSceneBuilder([](Scene& scene, const BuildEntry&, std::string&) {
        GameObject* ground = GameObject::Create("Ground", &scene);
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<NavMeshSource>()->size = {48, 1, 48};
        for (int i = 0; i < 24; ++i) {
            const int col = i % 6, row = i / 6;
            const float w = 4.0f + static_cast<float>((i * 7) % 3);
            const float h = 3.0f + static_cast<float>((i * 3) % 6);
            GameObject* block = GameObject::Create("Block", &scene);
            block->transform().SetPositionAndRotation(
                {-20.0f + static_cast<float>(col) * 8.0f, h * 0.5f, -18.0f + static_cast<float>(row) * 12.0f},
                Quaternion::Euler(0, static_cast<float>((i * 13) % 30), 0));
            auto* src = block->AddComponent<NavMeshSource>();
            src->size = {w, h, w * 0.8f};
            src->walkable = false;
        }
        return true;
    });
    double bakeMs = 0;
    int loads = 0;
    for (auto _ : state) {
        Scene* scene = engine.scenes().LoadScene(0);
        if (!scene || !nav.navMesh()) {
            state.SkipWithError("the level did not load or bake");
            break;
        }
        bakeMs += nav.navMesh()->bakeMilliseconds();
        ++loads;
        state.PauseTiming();
        engine.scenes().UnloadSceneAsync(scene);
        engine.Tick(Engine::kHeadlessDelta);
        engine.Tick(Engine::kHeadlessDelta);
        state.ResumeTiming();
    }
    if (loads > 0)
        state.counters["bake_ms"] = bakeMs / loads;
    state.counters["polygons"] = nav.navMesh() ? nav.navMesh()->polygonCount() : 0;
    Debug::SetSink(nullptr);
}
BENCHMARK(BM_LoadLevelSceneWithBake)->Unit(benchmark::kMillisecond);

// 13 agents walking between random street points; each gets a new goal when it arrives.
struct CrowdWorld {
    Engine engine;
    NavigationSystem nav{engine};
    Scene* scene = engine.scenes().CreateScene("level");
    std::vector<NavMeshAgent*> agents;

    CrowdWorld() {
        Debug::SetSink([](int, std::string_view) {});
        nav.SetNavMesh(NavMesh::Bake(Level(), NavMeshBuildSettings{}));
        for (int i = 0; i < 13; ++i) {
            GameObject* go = GameObject::Create("agent", scene);
            go->transform().SetPosition(RandomPoint());
            auto* a = go->AddComponent<NavMeshAgent>();
            a->Warp(RandomPoint());
            agents.push_back(a);
        }
        for (int i = 0; i < 120; ++i) // paths computed, everyone walking
            Step();
    }
    ~CrowdWorld() { Debug::SetSink(nullptr); }
    static Vector3 RandomPoint() { return {Random::Range(-48.0f, 48.0f), 0, Random::Range(-48.0f, 48.0f)}; }
    void Retarget() {
        for (NavMeshAgent* a : agents)
            if (!a->pathPending() && (!a->hasPath() || a->remainingDistance() < 1.0f))
                while (!a->SetDestination(RandomPoint())) {
                }
    }
    void Step() {
        Retarget();
        nav.AfterUpdate(1.0f / 60, 1.0f / 60);
    }
};

void BM_CrowdUpdate13(benchmark::State& state) {
    CrowdWorld world;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 60 == 0) {
            state.PauseTiming();
            world.Retarget();
            state.ResumeTiming();
        }
        world.nav.AfterUpdate(1.0f / 60, 1.0f / 60);
    }
}
BENCHMARK(BM_CrowdUpdate13)->Unit(benchmark::kMicrosecond);

void BM_RawDetourCrowdUpdate13(benchmark::State& state) {
    CrowdWorld world;
    dtCrowd* crowd = world.nav.navMesh()->crowd();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 60 == 0) {
            state.PauseTiming();
            world.Step();
            state.ResumeTiming();
        }
        crowd->update(1.0f / 60, nullptr);
    }
}
BENCHMARK(BM_RawDetourCrowdUpdate13)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
