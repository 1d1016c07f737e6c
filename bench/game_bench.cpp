// One frame of the real game scene, idle in the lobby over the first level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "app/GameRuntime.h"
#include "game/flow/GameManager.h"
#include "game/flow/states/GameFSM.h"

namespace {

struct IdleGame {
    std::filesystem::path dir;
    std::unique_ptr<GameRuntime> runtime;

    explicit IdleGame(bool inGame) {
        dir = std::filesystem::temp_directory_path() /
              ("plush-bench-" + std::to_string(std::random_device{}()));
        CommandLine options;
        options.headless = true;
        options.dataDir = dir;
        std::string error;
        runtime = GameRuntime::Create(options, error);
        if (!runtime || !runtime->StartGame(error))
            throw std::runtime_error(error);
        for (int i = 0; i < 10; ++i)
            runtime->Tick();
        if (inGame)
            GameManager::Instance()->StartCurrentLevel();
    }
    ~IdleGame() {
        runtime.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_IdleLobbyTick(benchmark::State& state) {
    IdleGame game(false);
    for (auto _ : state)
        game.runtime->Tick();
}
BENCHMARK(BM_IdleLobbyTick);

void BM_InGameTick(benchmark::State& state) {
    IdleGame game(true);
    for (auto _ : state)
        game.runtime->Tick();
}
BENCHMARK(BM_InGameTick);

} // namespace

BENCHMARK_MAIN();
