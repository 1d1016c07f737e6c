// The player's verb on the shipped game, headless, first normal level in play: the rifle's ray
// from the camera (what resolving a shot costs before its effects) and a whole frame while the
// finger drags the view (aim area, smoothing, clamped turn), next to a frame with no touch.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <stdexcept>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>

#include "app/GameRuntime.h"
#include "bench/HeadlessGame.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/guns/ShotTargets.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/LevelManager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/combat/guns/NormalGun.h"
#include "game/combat/player/PlayerController.h"
#include "game/flow/GameManager.h"

namespace {

struct PlayingGame : HeadlessGame {

    PlayingGame() {
        for (int i = 0; i < 30; ++i)
            runtime->Tick();
        GameManager* gm = GameManager::Instance();
        if (!gm || !gm->CurrentLevelManager())
            throw std::runtime_error("no level loaded");
        gm->StartCurrentLevel();
        for (int i = 0; i < 120; ++i) // past the first reload and the warning
            runtime->Tick();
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

// One shot's hit resolution as the rifle makes it (its layer mask, the first volume along the
// aim, the monster that owns it) against one raw Bullet closest-hit ray of the same length in
// the same world, both aimed at the first monster's neck. Timed in alternating batches so both
// see the same machine; `ratio` is shot over raw.
void BM_ShotResolutionOverRawRay(benchmark::State& state) {
    PlayingGame game;
    LevelManager* lm = GameManager::Instance()->CurrentLevelManager();
    BaseEnemy* monster = lm && !lm->EnenmyInLevelList.empty() ? lm->EnenmyInLevelList[0].get() : nullptr;
    engine::Transform* neck = nullptr;
    for (engine::Transform* t : monster ? monster->GetComponentsInChildren<engine::Transform>() : std::vector<engine::Transform*>{})
        if (t->gameObject().name == "Neck" && t->gameObject().layer() == shot::kBodyPartLayer)
            neck = t;
    if (!neck) {
        state.SkipWithError("no monster neck to aim at");
        return;
    }
    const engine::Transform& cam = game.player().Camera()->transform();
    const engine::Vector3 dir = (neck->position() - cam.position()).normalized();
    game.player().AimTo(-std::asin(dir.y) * 57.29578f, std::atan2(dir.x, dir.z) * 57.29578f);
    const engine::Vector3 from = cam.position(), forward = cam.forward();
    btDiscreteDynamicsWorld& bullet = engine::PhysicsWorld::Current()->bullet();
    const btVector3 btFrom(from.x, from.y, from.z);
    const btVector3 btTo = btFrom + btVector3(forward.x, forward.y, forward.z) * 500.0f;

    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 2000;
    double rawNs = 0, shotNs = 0;
    long found = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            btCollisionWorld::ClosestRayResultCallback cb(btFrom, btTo);
            bullet.rayTest(btFrom, btTo, cb);
            benchmark::DoNotOptimize(cb.m_collisionObject);
        }
        auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            engine::RaycastHit hit;
            BaseEnemy* owner = nullptr;
            if (engine::Physics::Raycast(from, forward, hit, 500.0f, NormalGun::RayMask()) && hit.collider &&
                hit.collider->gameObject().layer() == shot::kBodyPartLayer)
                owner = shot::EnemyOf(hit.collider->gameObject());
            found += owner == monster;
            benchmark::DoNotOptimize(owner);
        }
        auto t2 = Clock::now();
        rawNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        shotNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count() / kBatch);
    }
    const double n = static_cast<double>(state.iterations()) * kBatch;
    state.counters["raw_us"] = rawNs / n / 1000;
    state.counters["shot_us"] = shotNs / n / 1000;
    state.counters["ratio"] = rawNs > 0 ? shotNs / rawNs : 0;
    state.counters["hits_monster"] = found / n;
}
BENCHMARK(BM_ShotResolutionOverRawRay)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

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
