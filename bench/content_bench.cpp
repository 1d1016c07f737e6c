// A generated level scene: loaded and started in the running game, its navigation mesh baked or
// read from its stored file, and its file parsed alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <stdexcept>

#include "app/GameRuntime.h"
#include "bench/HeadlessGame.h"
#include "engine/content/ContentJson.h"
#include "engine/content/ContentReport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/SceneNavMeshBaker.h"
#include "engine/nav/StoredNavMesh.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace {

struct LobbyGame : HeadlessGame {

    LobbyGame() {
        if (!Load(1))
            throw std::runtime_error("the first level did not start");
    }

    // The level of record `level` from the request to its lobby, in frames of the game.
    LevelManager* Load(int level) {
        GameManager* gm = GameManager::Instance();
        gm->DataLevel().level = level;
        gm->LoadLevel();
        for (int frame = 0; frame < 120; ++frame) {
            runtime->Tick();
            if (!gm->IsLevelLoading() && gm->CurrentLevelManager() && gm->IsLobbyState)
                return gm->CurrentLevelManager();
        }
        return nullptr;
    }
};

// Two levels in turn, each load replacing the other as the game does: 5 (town) and 6 (beach);
// 19 and 20, the fullest hand-made ones (their meshes read from their stored files); 25 and 26,
// generated each time they load and baked once their buildings stand.
void BM_LoadAndStartLevelScene(benchmark::State& state) {
    LobbyGame game;
    const int first = static_cast<int>(state.range(0)), second = static_cast<int>(state.range(1));
    int level = first;
    for (auto _ : state) {
        if (!game.Load(level)) {
            state.SkipWithError("the level did not start");
            break;
        }
        level = level == first ? second : first;
    }
}
BENCHMARK(BM_LoadAndStartLevelScene)
    ->Args({5, 6})
    ->Args({19, 20})
    ->Args({25, 26})
    ->Unit(benchmark::kMillisecond);

void BM_BakeLevelNavMesh(benchmark::State& state) {
    LobbyGame game;
    LevelManager* lm = game.Load(5);
    engine::Scene* scene = lm ? lm->gameObject().scene() : nullptr;
    if (!scene) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (auto _ : state) {
        auto mesh = engine::SceneNavMeshBaker::Bake(*scene);
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_BakeLevelNavMesh)->Unit(benchmark::kMillisecond);

// What level 5's load does instead of the bake: its stored mesh read, checked against the
// scene's sources (collected here too) and set up.
void BM_LoadStoredLevelNavMesh(benchmark::State& state) {
    LobbyGame game;
    LevelManager* lm = game.Load(5);
    engine::Scene* scene = lm ? lm->gameObject().scene() : nullptr;
    if (!scene) {
        state.SkipWithError("the level did not start");
        return;
    }
    const std::filesystem::path file =
        DefaultContentDir() / engine::NavMeshFile::PathBesideScene(scene->path());
    for (auto _ : state) {
        engine::StoredNavMeshLoad stored =
            engine::LoadStoredNavMesh(file, engine::SceneNavMeshBaker::CollectSources(*scene), {});
        if (!stored.mesh) {
            state.SkipWithError(stored.problem.c_str());
            break;
        }
        benchmark::DoNotOptimize(stored.mesh);
    }
    std::error_code ec;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file, ec));
}
BENCHMARK(BM_LoadStoredLevelNavMesh)->Unit(benchmark::kMillisecond);

void BM_ParseLevelSceneFile(benchmark::State& state) {
    const std::filesystem::path file = DefaultContentDir() / "scenes" / "Level05.scene.json";
    for (auto _ : state) {
        nlohmann::json doc;
        engine::ContentReport report;
        if (!engine::ContentJson::Load(file, "scenes/Level05.scene.json", doc, report)) {
            state.SkipWithError("the scene does not parse");
            break;
        }
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ParseLevelSceneFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
