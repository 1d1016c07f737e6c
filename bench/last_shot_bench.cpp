// Frames as a player sees them in a window: the lobby and the win screen in the default
// 540x960 portrait window, and the slow-motion last shot at 1280x720: the first level played
// through its real input (aim, finger down, finger up) until one monster is left, then every
// frame of the last shot timed from the moment the game slows down, through the bullet camera's
// flight and the hand-over, to a second of the main camera rising over the burst. Run under Xvfb
// with llvmpipe on every core:
//   LP_NUM_THREADS=$(nproc) xvfb-run -a -s "-screen 0 1280x1024x24" ./last_shot_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/content/ScenePath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/WindowRun.h"
#include "game/combat/guns/ShotTargets.h"
#include "game/combat/player/PlayerController.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadingStartManager.h"
#include "game/ui/UiController.h"
#include "services/ads/local/LocalAdNetwork.h"

namespace {

using Clock = std::chrono::steady_clock;

class WindowGame {
public:
    explicit WindowGame(std::string& error, int width = 1280, int height = 720) {
        dir_ = std::filesystem::temp_directory_path() /
               ("plush-lastshot-" + std::to_string(std::random_device{}()));
        CommandLine options;
        options.dataDir = dir_;
        options.seed = 3;
        runtime_ = GameRuntime::Create(options, error);
        if (!runtime_)
            return;
        engine::WindowOptions w;
        w.width = width;
        w.height = height;
        w.vsync = false;
        error = window_.Create(w);
        if (!error.empty())
            return;
        window_.Attach(*runtime_->engine());
        // The frames of the game itself: no advert covers it.
        if (auto* network = runtime_->adNetwork())
            network->tuning().fillRate = 0;
        runtime_->StartGame(error);
    }
    ~WindowGame() {
        window_.Detach();
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }
    // One drawn frame; its wall time in milliseconds.
    double Frame() {
        const auto start = Clock::now();
        window_.PumpEvents(*runtime_->engine());
        runtime_->Tick();
        window_.Present();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    template <class Pred> bool Until(Pred done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    engine::EventSystem& events() { return *runtime_->events(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<GameRuntime> runtime_;
    engine::WindowRun window_;
};

engine::Transform* NeckOf(BaseEnemy& monster) {
    for (engine::Transform* t : monster.GetComponentsInChildren<engine::Transform>())
        if (t->gameObject().name == "Neck" && t->gameObject().layer() == shot::kBodyPartLayer)
            return t;
    return nullptr;
}

void AimAt(PlayerController& pc, BaseEnemy& monster) {
    engine::Transform* neck = NeckOf(monster);
    if (!neck)
        return;
    const engine::Vector3 d = (neck->position() - pc.Camera()->transform().position()).normalized();
    pc.AimTo(-std::asin(d.y) * 57.29578f, std::atan2(d.x, d.z) * 57.29578f);
}

// Aim, finger down until the scope is up, aim again, finger up; true when the shot went off.
bool Shoot(WindowGame& game, PlayerController& pc, BaseEnemy& monster) {
    AimAt(pc, monster);
    game.events().Pointer(engine::PointerPhase::Down, {540, 960});
    if (!game.Until([&] { return pc.CanShoot; }, 90))
        return false;
    AimAt(pc, monster);
    game.events().Pointer(engine::PointerPhase::Up, {540, 960});
    game.Frame();
    return true;
}

struct Median {
    std::vector<double> frames;
    void Report(benchmark::State& state) {
        if (frames.empty())
            return;
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.counters["p90_ms"] = sorted[sorted.size() * 9 / 10];
        state.counters["max_ms"] = sorted.back();
    }
};

// The first level's lobby, past the start-up cover; null with `error` set when it never came.
GameManager* ReachLobby(WindowGame& game, std::string& error) {
    GameManager* gm = nullptr;
    game.Until(
        [&] { return (gm = GameManager::Instance()) && gm->CurrentLevelManager() && gm->IsLobbyState; }, 300);
    if (!gm) {
        error = "the level did not reach its lobby";
        return nullptr;
    }
    // The start-up cover takes taps for its first seconds.
    engine::GameObject* cover = engine::FindByScenePath("Game/LoadingStart");
    LoadingStartManager* start = cover ? cover->GetComponent<LoadingStartManager>() : nullptr;
    game.Until([&] { return !start || !start->IsCovering(); }, 600);
    return gm;
}

// Plays the first level through its real input until the last shot slows the game down.
bool PlayToTheLastShot(WindowGame& game, GameManager& gm, std::string& error) {
    std::string clickError;
    if (!game.events().Click("Game/UI/UiMainLobby/BtnPlay", &clickError)) {
        error = "play: " + clickError;
        return false;
    }
    PlayerController& pc = *gm.PlayerController();
    LevelManager& lm = *gm.CurrentLevelManager();
    game.Until([&] { return pc.IsInteractive; }, 300);
    const std::size_t count = lm.EnenmyInLevelList.size();
    for (std::size_t i = 0; i + 1 < count; ++i)
        for (int shots = 0; shots < 8; ++shots) {
            BaseEnemy* m = lm.EnenmyInLevelList[i].get();
            if (!m || m->IsDieState)
                break;
            Shoot(game, pc, *m);
            game.Until([&] { return pc.IsInteractive; }, 120);
        }
    BaseEnemy* last = count ? lm.EnenmyInLevelList[count - 1].get() : nullptr;
    bool slow = false;
    for (int shots = 0; last && shots < 8 && !slow; ++shots) {
        Shoot(game, pc, *last);
        slow = game.Until([] { return engine::Time::timeScale() < 0.5f; }, 3) ||
               !game.Until([&] { return pc.IsInteractive; }, 120);
    }
    if (!slow)
        error = "the last shot did not slow the game down";
    return slow;
}

void BM_LastShotFrame(benchmark::State& state) {
    Median median;
    for (auto _ : state) {
        std::string error;
        WindowGame game(error);
        GameManager* gm = error.empty() ? ReachLobby(game, error) : nullptr;
        if (!gm || !PlayToTheLastShot(game, *gm, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // The flight in slow motion, the hand-over, then a second of the rise.
        int risen = 0;
        for (int i = 0; i < 2400 && risen < 60; ++i) {
            median.frames.push_back(game.Frame());
            risen += engine::Time::timeScale() >= 1.0f;
        }
        state.SetIterationTime(0.001);
    }
    median.Report(state);
}
BENCHMARK(BM_LastShotFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Five seconds of the lobby over the first level, in the default 540x960 portrait window.
void BM_LobbyFrame(benchmark::State& state) {
    Median median;
    for (auto _ : state) {
        std::string error;
        WindowGame game(error, 540, 960);
        if (!error.empty() || !ReachLobby(game, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < 300; ++i)
            median.frames.push_back(game.Frame());
        state.SetIterationTime(0.001);
    }
    median.Report(state);
}
BENCHMARK(BM_LobbyFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Five seconds of the win screen (its bar running) after the first level, at 540x960.
void BM_WinScreenFrame(benchmark::State& state) {
    Median median;
    for (auto _ : state) {
        std::string error;
        WindowGame game(error, 540, 960);
        GameManager* gm = error.empty() ? ReachLobby(game, error) : nullptr;
        if (!gm || !PlayToTheLastShot(game, *gm, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        UiController* ui = gm->UiController();
        if (!game.Until([&] { return ui && ui->UiWin && ui->UiWin->IsShow(); }, 2400)) {
            state.SkipWithError("the win screen did not open");
            return;
        }
        for (int i = 0; i < 300; ++i)
            median.frames.push_back(game.Frame());
        state.SetIterationTime(0.001);
    }
    median.Report(state);
}
BENCHMARK(BM_WinScreenFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
