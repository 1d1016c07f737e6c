// The player's verb on the shipped game, headless, first normal level in play: the rifle's ray
// from the camera (what resolving a shot costs before its effects) and a whole frame while the
// finger drags the view (aim area, smoothing, clamped turn), next to a frame with no touch.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <stdexcept>

#include "app/GameRuntime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/combat/guns/NormalGun.h"
#include "game/combat/player/PlayerController.h"
#include "game/flow/GameManager.h"

namespace {

struct PlayingGame {
    std::filesystem::path dir;
    std::unique_ptr<GameRuntime> runtime;

    PlayingGame() {
        dir = std::filesystem::temp_directory_path() /
              ("plush-bench-" + std::to_string(std::random_device{}()));
        CommandLine options;
        options.headless = true;
        options.dataDir = dir;
        std::string error;
        runtime = GameRuntime::Create(options, error);
        if (!runtime || !runtime->StartGame(error))
            throw std::runtime_error(error);
        for (int i = 0; i < 30; ++i)
            runtime->Tick();
        GameManager* gm = GameManager::Instance();
        if (!gm || !gm->CurrentLevelManager())
            throw std::runtime_error("no level loaded");
        gm->StartCurrentLevel();
        for (int i = 0; i < 120; ++i) // past the first reload and the warning
            runtime->Tick();
    }
    ~PlayingGame() {
        runtime.reset();
        std::filesystem::remove_all(dir);
    }
    PlayerController& player() { return *GameManager::Instance()->PlayerController(); }
};

void BM_RifleRay(benchmark::State& state) {
    PlayingGame game;
    game.player().AimTo(15, 0); // down the street, at the level
    const engine::Transform& cam = game.player().Camera()->transform();
    const int mask = NormalGun::RayMask();
    for (auto _ : state) {
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::Raycast(cam.position(), cam.forward(), hit, 500.0f, mask));
    }
}
BENCHMARK(BM_RifleRay)->Unit(benchmark::kMicrosecond);

void BM_PlayFrame(benchmark::State& state) {
    PlayingGame game;
    const bool drag = state.range(0) != 0;
    state.SetLabel(drag ? "dragging" : "no touch");
    engine::EventSystem& events = *game.runtime->events();
    float x = 540;
    if (drag)
        events.Pointer(engine::PointerPhase::Down, {x, 960});
    for (auto _ : state) {
        if (drag) {
            x = x > 900 ? 200 : x + 3; // sweeps left to right and starts over
            events.Pointer(engine::PointerPhase::Move, {x, 960});
        }
        game.runtime->Tick();
    }
}
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
