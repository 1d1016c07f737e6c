// Frames of the running game, headless, on the shipped content: the game scene idle in the
// lobby over the first level, and shipped levels in the lobby, in play and with every building
// broken, each with the share of the frame its physics steps take, and levels played to their end
// by the autoplay bot.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>

#include <btBulletDynamicsCommon.h>

#include "app/GameRuntime.h"
#include "app/SceneObjects.h"
#include "app/bot/AutoplayBot.h"
#include "bench/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadingStartManager.h"
#include "game/flow/states/GameFSM.h"
#include "game/ui/UiController.h"

namespace {

using Clock = std::chrono::steady_clock;
double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct IdleGame : HeadlessGame {

    explicit IdleGame(bool inGame) {
        for (int i = 0; i < 10; ++i)
            runtime->Tick();
        if (inGame)
            GameManager::Instance()->StartCurrentLevel();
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

// Takes the physics world's place in the frame loop and times its fixed steps, so the physics
// share of a frame is measured inside the very frames it belongs to. The world moves behind
// the other subsystems; of those only the tweens have a fixed step, and the game runs no
// fixed-step tweens, so the frame does the same work.
class TimedPhysics final : public engine::EngineSubsystem {
public:
    TimedPhysics(engine::Engine& engine, engine::PhysicsWorld& world) : engine_(engine), world_(world) {
        engine_.RemoveSubsystem(&world_);
        engine_.AddSubsystem(this);
    }
    ~TimedPhysics() override {
        engine_.RemoveSubsystem(this);
        engine_.AddSubsystem(&world_);
    }
    TimedPhysics(const TimedPhysics&) = delete;
    TimedPhysics& operator=(const TimedPhysics&) = delete;

    void FixedStep(float step) override {
        const auto start = Clock::now();
        world_.FixedStep(step);
        micros += MicrosSince(start);
        ++steps;
    }
    double micros = 0;
    long steps = 0;

private:
    engine::Engine& engine_;
    engine::PhysicsWorld& world_;
};

// The running game with a shipped level loaded through the game manager, as the lobby's level
// list or the next-level button loads it.
struct LevelGame {
    IdleGame game{false};
    TimedPhysics physics{*game.runtime->engine(), *engine::PhysicsWorld::Current()};
    GameManager* gm = GameManager::Instance();

    // Loads the level of this record and runs until its lobby; the level manager, or null.
    // The start-up cover takes every tap for its first seconds, so it must have gone too.
    LevelManager* Load(int level) {
        gm->DataLevel().levelType = LevelType::NormalLevel;
        gm->DataLevel().level = level;
        gm->LoadLevel();
        for (int frame = 0; frame < 600; ++frame) {
            game.runtime->Tick();
            if (!gm->IsLevelLoading() && gm->CurrentLevelManager() && gm->IsLobbyState && !Covered())
                return gm->CurrentLevelManager();
        }
        return nullptr;
    }
    static bool Covered() {
        for (engine::GameObject* go : AllObjects())
            if (auto* cover = go->GetComponent<LoadingStartManager>())
                return cover->IsCovering();
        return false;
    }
    // The play button tapped and the frame after it: the in-game state, the countdown running.
    bool Play() {
        std::string error;
        if (!game.runtime->events()->Click("Game/UI/UiMainLobby/BtnPlay", &error))
            return false;
        game.runtime->Tick();
        return InPlay();
    }
    bool InPlay() const {
        return gm->GameStateController().CurrentStateId() == static_cast<int>(GameState::IN_GAME);
    }
    // How far the level's monsters have gone from where they stood, summed.
    static float MonsterTravel(LevelManager& lm, const std::vector<engine::Vector3>& from) {
        float sum = 0;
        for (size_t i = 0; i < from.size() && i < lm.EnenmyInLevelList.size(); ++i)
            if (BaseEnemy* e = lm.EnenmyInLevelList[i].get())
                sum += (e->transform().position() - from[i]).magnitude();
        return sum;
    }
    static std::vector<engine::Vector3> MonsterPlaces(LevelManager& lm) {
        std::vector<engine::Vector3> out;
        for (const auto& e : lm.EnenmyInLevelList)
            out.push_back(e.get() ? e->transform().position() : engine::Vector3::zero());
        return out;
    }
    int Awake() const {
        int n = 0;
        auto& objects = engine::PhysicsWorld::Current()->bullet().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            n += objects[i]->isActive() && !objects[i]->isStaticObject();
        return n;
    }
};

// Every breakable building of the level broken at once, as a plasma shot or a destroy bullet
// breaks one: the intact block hidden, the broken version shown, and a break-all hit on it, so
// every section lets its bricks go with the push and spin drawn by the game. The bricks start
// shrinking away a second or two later, within the frames measured. Returns the number of
// bricks let go.
int BreakEveryBuilding(engine::Scene& scene) {
    int bricks = 0;
    for (engine::GameObject* go : scene.GetRootGameObjects()) {
        if (go->transform().childCount() < 2)
            continue;
        engine::GameObject& block = go->transform().GetChild(0)->gameObject();
        engine::GameObject& broken = go->transform().GetChild(1)->gameObject();
        auto* building = broken.GetComponent<BrokenBuilding>();
        if (!building || broken.activeSelf())
            continue;
        block.SetActive(false);
        broken.SetActive(true);
        building->IsBreakAll = true;
        building->CheckBrickListHit(block.name, 60);
        for (const auto* list : {&building->brickList1, &building->brickList2, &building->brickList3,
                                 &building->brickList4, &building->brickList5})
            bricks += static_cast<int>(list->size());
    }
    return bricks;
}

enum class Phase { Lobby, Play, Broken };

// One round: the level loaded fresh and taken to the phase (untimed), then `kFrames` frames
// timed. Times are per frame; `physics_us` is the physics steps' share of a frame measured in
// the same frames, `frame_over_physics` the ratio of the two.
constexpr int kWarmUp = 30, kFrames = 60;
void LevelFrames(benchmark::State& state, Phase phase, bool reportPhysics) {
    LevelGame game;
    const int level = static_cast<int>(state.range(0));
    double frameUs = 0, physicsUs = 0;
    long frames = 0, steps = 0, awake = 0, bricks = 0;
    double travel = 0;
    int countingDown = 0;
    for (auto _ : state) {
        LevelManager* lm = game.Load(level);
        if (!lm) {
            state.SkipWithError("the level did not reach its lobby");
            return;
        }
        if (phase != Phase::Lobby && !game.Play()) {
            state.SkipWithError("play did not reach the in-game state");
            return;
        }
        for (int i = 0; i < kWarmUp; ++i)
            game.game.runtime->Tick();
        engine::Scene& scene = *lm->gameObject().scene();
        state.SetLabel(scene.name());
        if (phase == Phase::Broken)
            bricks += BreakEveryBuilding(scene);
        const std::vector<engine::Vector3> places = LevelGame::MonsterPlaces(*lm);
        const double physicsBefore = game.physics.micros;
        const long stepsBefore = game.physics.steps;
        const auto start = Clock::now();
        for (int i = 0; i < kFrames; ++i)
            game.game.runtime->Tick();
        const double round = MicrosSince(start), physics = game.physics.micros - physicsBefore;
        state.SetIterationTime((reportPhysics ? physics : round) / kFrames * 1e-6);
        frameUs += round;
        physicsUs += physics;
        frames += kFrames;
        steps += game.physics.steps - stepsBefore;
        awake += game.Awake();
        travel += LevelGame::MonsterTravel(*lm, places);
        countingDown += game.gm->isCountingDown();
        if (phase != Phase::Lobby && !game.InPlay()) {
            state.SkipWithError("the level ended while it was measured");
            return;
        }
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frameUs / static_cast<double>(frames);
    state.counters["physics_us"] = physicsUs / static_cast<double>(frames);
    state.counters["frame_over_physics"] = physicsUs > 0 ? frameUs / physicsUs : 0;
    state.counters["steps_per_frame"] = static_cast<double>(steps) / static_cast<double>(frames);
    state.counters["awake"] = static_cast<double>(awake) / rounds;
    state.counters["bricks"] = static_cast<double>(bricks) / rounds;
    // Checks on the scene itself: metres the monsters walked in the timed frames (none while they
    // have no behaviour of their own), and the share of rounds that ended with the countdown on.
    state.counters["monster_m"] = travel / rounds;
    state.counters["counting_down"] = countingDown / rounds;
}

// Level 5, a typical hand-made town, and level 20, the fullest hand-made level.
void BM_LevelLobbyFrame(benchmark::State& state) {
    LevelFrames(state, Phase::Lobby, false);
}
void BM_LevelPlayFrame(benchmark::State& state) {
    LevelFrames(state, Phase::Play, false);
}
void BM_LevelPlayPhysicsStep(benchmark::State& state) {
    LevelFrames(state, Phase::Play, true);
}
void BM_LevelBrokenFrame(benchmark::State& state) {
    LevelFrames(state, Phase::Broken, false);
}
void BM_LevelBrokenPhysicsStep(benchmark::State& state) {
    LevelFrames(state, Phase::Broken, true);
}
// A round is a level load and 90 frames, so the round count is fixed rather than timed.
#define LEVEL_FRAMES(bm)                                                                                     \
    BENCHMARK(bm)->Arg(5)->Arg(20)->Iterations(12)->UseManualTime()->Unit(benchmark::kMicrosecond)
LEVEL_FRAMES(BM_LevelLobbyFrame);
LEVEL_FRAMES(BM_LevelPlayFrame);
LEVEL_FRAMES(BM_LevelPlayPhysicsStep);
LEVEL_FRAMES(BM_LevelBrokenFrame);
LEVEL_FRAMES(BM_LevelBrokenPhysicsStep);

// A shipped level played to its end by the autoplay bot, headless, in a game started afresh
// for each round: aiming by drags, shots, the monsters and hostages, the last shot's slow
// motion, and after a loss the revive's second go. The frames in play (until the result is
// decided) are timed, the bot's own looking and deciding included; the screens and adverts
// between are not. `sim_s_per_real_s` is the simulated time (1/60 s a frame) over the real time
// those frames took.
void BM_BotPlayedLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    constexpr long kBound = 60L * 600;
    double realUs = 0, physicsUs = 0;
    long frames = 0, won = 0;
    for (auto _ : state) {
        LevelGame game;
        GameRuntime& runtime = *game.game.runtime;
        LevelManager* lm = game.Load(level);
        if (!lm) {
            state.SkipWithError("the level did not reach its lobby");
            return;
        }
        std::ostringstream lines;
        AutoplayBot bot(runtime, 1, lines);
        double round = 0;
        const double physicsBefore = game.physics.micros;
        double physicsUntimed = 0;
        for (long i = 0; i < kBound && bot.played().empty(); ++i) {
            lm = game.gm->CurrentLevelManager();
            const bool timed = game.InPlay() && lm && lm->Result == LevelResult::NotDecided;
            const double physics = game.physics.micros;
            const auto start = Clock::now();
            bot.BeforeTick();
            runtime.Tick();
            if (timed) {
                round += MicrosSince(start);
                ++frames;
            } else {
                physicsUntimed += game.physics.micros - physics;
            }
        }
        state.SetIterationTime(round * 1e-6);
        realUs += round;
        physicsUs += game.physics.micros - physicsBefore - physicsUntimed;
        won += !bot.played().empty() && bot.played().front().result == "Win";
    }
    const double simulated = static_cast<double>(frames) * engine::Engine::kHeadlessDelta;
    state.counters["sim_s_per_real_s"] = realUs > 0 ? simulated / (realUs * 1e-6) : 0;
    state.counters["frame_us"] = realUs / static_cast<double>(frames);
    state.counters["physics_us"] = physicsUs / static_cast<double>(frames);
    state.counters["frame_over_physics"] = physicsUs > 0 ? realUs / physicsUs : 0;
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["won"] = static_cast<double>(won) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotPlayedLevel)
    ->Arg(5)
    ->Arg(20)
    ->Arg(25)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
