// One frame of the real game scene, idle in the lobby over the first level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "app/GameRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/states/GameFSM.h"
#include "game/ui/UiController.h"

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

// A tap on the lobby's play button routed through the UI events, the in-game entry it
// triggers, and the frame that follows: what a player waits for after pressing play.
void BM_TapOnPlayToInGame(benchmark::State& state) {
    IdleGame game(false);
    GameManager* gm = GameManager::Instance();
    UiMainLobby* lobby = gm->UiController()->UiMainLobby.get();
    for (auto _ : state) {
        state.PauseTiming();
        gm->GameStateController().ChangeToState(gm->GameStateController().lobbyGameState);
        lobby->Show(true, true);
        lobby->BtnPlay()->gameObject().SetActive(true);
        state.ResumeTiming();
        std::string error;
        if (!game.runtime->events()->Click("Game/UI/UiMainLobby/BtnPlay", &error))
            state.SkipWithError(error.c_str());
        game.runtime->Tick();
        if (gm->GameStateController().CurrentStateId() != static_cast<int>(GameState::IN_GAME))
            state.SkipWithError("play did not reach the in-game state");
    }
}
BENCHMARK(BM_TapOnPlayToInGame);

} // namespace

BENCHMARK_MAIN();
