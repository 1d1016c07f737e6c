// The slow-motion last shot as a player sees it, in a window at 1280x720: the first level played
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
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/WindowRun.h"
#include "game/combat/guns/ShotTargets.h"
#include "game/combat/player/PlayerController.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace {

using Clock = std::chrono::steady_clock;

class WindowGame {
public:
    explicit WindowGame(std::string& error) {
        dir_ = std::filesystem::temp_directory_path() / ("plush-lastshot-" + std::to_string(std::random_device{}()));
        CommandLine options;
        options.dataDir = dir_;
        options.seed = 3;
        runtime_ = GameRuntime::Create(options, error);
        if (!runtime_)
            return;
        engine::WindowOptions w;
        w.width = 1280;
        w.height = 720;
        w.vsync = false;
        error = window_.Create(w);
        if (!error.empty())
            return;
        window_.Attach(*runtime_->engine());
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

void BM_LastShotFrame(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) {
        std::string error;
        WindowGame game(error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        GameManager* gm = nullptr;
        game.Until([&] { return (gm = GameManager::Instance()) && gm->CurrentLevelManager() && gm->IsLobbyState; }, 300);
        std::string clickError;
        if (!gm || !game.events().Click("Game/UI/UiMainLobby/BtnPlay", &clickError)) {
            state.SkipWithError("the level did not reach its lobby");
            return;
        }
        PlayerController& pc = *gm->PlayerController();
        LevelManager& lm = *gm->CurrentLevelManager();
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
        if (!slow) {
            state.SkipWithError("the last shot did not slow the game down");
            return;
        }
        // The flight in slow motion, the hand-over, then a second of the rise.
        int risen = 0;
        for (int i = 0; i < 2400 && risen < 60; ++i) {
            frames.push_back(game.Frame());
            risen += engine::Time::timeScale() >= 1.0f;
        }
        state.SetIterationTime(0.001);
    }
    if (frames.empty())
        return;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p90_ms"] = sorted[sorted.size() * 9 / 10];
    state.counters["max_ms"] = sorted.back();
}
BENCHMARK(BM_LastShotFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
