// A destroy projectile's flight step (the smash of intact blocks within 8 units, and the arched
// move of the rocket) in the running game, headless, over a shipped level's buildings: what every
// frame of a bazooka shot costs on top of the frame itself.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

#include "app/GameRuntime.h"
#include "bench/HeadlessGame.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "game/combat/bullets/BazookaBullet.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/pool/SimplePool.h"

namespace {

struct LevelWithBuildings : HeadlessGame {
    std::vector<engine::Vector3> buildings; // where each intact block stands

    explicit LevelWithBuildings(int level) {
        GameManager* gm = GameManager::Instance();
        gm->DataLevel().levelType = LevelType::NormalLevel;
        gm->DataLevel().level = level;
        gm->LoadLevel();
        LevelManager* lm = nullptr;
        for (int frame = 0; frame < 120 && !lm; ++frame) {
            runtime->Tick();
            if (!gm->IsLevelLoading() && gm->CurrentLevelManager() && gm->IsLobbyState)
                lm = gm->CurrentLevelManager();
        }
        if (!lm)
            throw std::runtime_error("the level did not reach its lobby");
        for (engine::GameObject* go : lm->gameObject().scene()->GetRootGameObjects())
            if (go->transform().childCount() >= 2 &&
                go->transform().GetChild(1)->gameObject().GetComponent<BrokenBuilding>())
                buildings.push_back(go->transform().GetChild(0)->position());
    }

    BazookaBullet* Rocket(const engine::Vector3& at) {
        const engine::Prefab* prefab =
            engine::Resources::database()->Load<engine::Prefab>("prefabs/bullets/BazookaBullet");
        engine::GameObject* go =
            prefab ? SimplePool::Spawn(PoolTemplate(prefab), at, engine::Quaternion::identity()) : nullptr;
        return go ? go->GetComponent<BazookaBullet>() : nullptr;
    }
};

// The base step beside a building whose block is already swapped: the sphere query through the
// broken building's bricks, every frame of the flight.
void BM_SmashStepBesideBrokenBuilding(benchmark::State& state) {
    LevelWithBuildings level(static_cast<int>(state.range(0)));
    if (level.buildings.empty()) {
        state.SkipWithError("the level has no building");
        return;
    }
    BazookaBullet* rocket = level.Rocket(level.buildings.front());
    if (!rocket) {
        state.SkipWithError("no rocket");
        return;
    }
    rocket->DestroyBullet::BulletTrajectory(); // the swap itself
    level.runtime->Tick();
    const auto found =
        engine::Physics::OverlapSphere(rocket->transform().position(), DestroyBullet::kSmashRadius);
    for (auto _ : state)
        rocket->DestroyBullet::BulletTrajectory();
    state.counters["volumes_in_reach"] = static_cast<double>(found.size());
    state.counters["buildings"] = static_cast<double>(level.buildings.size());
}
BENCHMARK(BM_SmashStepBesideBrokenBuilding)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

// Whole frames of the running game with a rocket in flight over the level and without one.
void BM_FrameWithRocketInFlight(benchmark::State& state) {
    LevelWithBuildings level(static_cast<int>(state.range(0)));
    const bool flying = state.range(1) != 0;
    BazookaBullet* rocket = flying ? level.Rocket({0, 30, 0}) : nullptr;
    for (auto _ : state) {
        if (rocket) {
            state.PauseTiming();
            // Back to the launch point each frame, so every frame is a mid-flight one.
            rocket->transform().SetPosition({0, 30, 0});
            rocket->SetGroundTarget({0, 0, 80});
            rocket->time = 0.4f;
            rocket->t01 = rocket->time / DestroyBullet::kFlightTime;
            rocket->IsFire = true;
            state.ResumeTiming();
        }
        level.runtime->Tick();
    }
}
BENCHMARK(BM_FrameWithRocketInFlight)->Args({5, 0})->Args({5, 1})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
