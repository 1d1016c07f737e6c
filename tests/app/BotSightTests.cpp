#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameRuntime.h"
#include "app/bot/BotSight.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/combat/player/PlayerController.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/states/GameFSM.h"
#include "game/flow/states/GameState.h"
#include "tests/support/TempDir.h"

namespace {

// The shipped game, headless, in play on level 1.
struct PlayingGame {
    TempDir dir;
    std::unique_ptr<GameRuntime> runtime;

    bool Start(std::string& error) {
        CommandLine options;
        options.headless = true;
        options.dataDir = dir.path();
        options.contentDir = PLUSH_CONTENT_DIR;
        runtime = GameRuntime::Create(options, error);
        if (!runtime || !runtime->StartGame(error))
            return false;
        // Past the start-up cover, then the play button as a finger taps it.
        for (int i = 0; i < 600; ++i) {
            runtime->Tick();
            GameManager* gm = GameManager::Instance();
            if (i > 360 && gm && gm->IsLobbyState &&
                runtime->events()->Click("Game/UI/UiMainLobby/BtnPlay", &error))
                break;
        }
        for (int i = 0; i < 90; ++i)
            runtime->Tick();
        GameManager* gm = GameManager::Instance();
        if (!gm || gm->GameStateController().CurrentStateId() != static_cast<int>(GameState::IN_GAME)) {
            error = "play did not start: " + error;
            return false;
        }
        return true;
    }
};

// A monster's neck in sight is a clear shot; with a hostage stepped into the line between the
// camera and the neck, the rifle's ray meets the hostage first, so the same shot is not clear
// and is not the one chosen.
TEST(BotSight, AHostageInTheLineOfFireMakesTheShotUnclear) {
    PlayingGame game;
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    GameManager& gm = *GameManager::Instance();
    LevelManager& level = *gm.CurrentLevelManager();
    PlayerController& player = *gm.PlayerController();
    ASSERT_FALSE(level.EnenmyInLevelList.empty());
    ASSERT_FALSE(level.HostageInLevelList.empty());
    BaseEnemy* monster = level.EnenmyInLevelList[0].get();
    BaseHostage* hostage = level.HostageInLevelList[0].get();
    ASSERT_TRUE(monster && hostage && hostage->hostageCol);
    const engine::Vector3 eye = player.m_camera->transform().position();
    const ViewAngles current = ViewAnglesAlong(player.m_camera->transform().forward());

    engine::Vector3 neck;
    ASSERT_TRUE(PartCentre(*monster, "Neck", neck));
    // Only the monster in sight: the neck is a clear shot, and heads come first.
    const engine::Vector3 hostageHome = hostage->transform().position();
    hostage->transform().SetPosition(hostageHome + engine::Vector3(0, -50, 0));
    engine::PhysicsWorld::Current()->SyncTransforms();
    const Sight open = LookAlong(eye, neck - eye);
    ASSERT_EQ(open.kind, Sight::Kind::Monster) << "the neck must be in sight for this check";
    Target behind;
    behind.monster = monster;
    behind.part = "Neck";
    ASSERT_TRUE(Refresh(behind, player, eye));
    EXPECT_TRUE(behind.clear);

    // The hostage's volume centred on the line, halfway to the neck.
    const engine::Vector3 offset = hostage->hostageCol->bounds().center - hostage->transform().position();
    hostage->transform().SetPosition(eye + (neck - eye) * 0.5f - offset);
    engine::PhysicsWorld::Current()->SyncTransforms();
    const Sight blocked = LookAlong(eye, neck - eye);
    EXPECT_EQ(blocked.kind, Sight::Kind::Hostage);
    ASSERT_TRUE(Refresh(behind, player, eye));
    EXPECT_FALSE(behind.clear) << "a shot through a hostage is never clear";
    EXPECT_EQ(behind.blocker, Sight::Kind::Hostage);
    const Target chosen = ChooseTarget(level, player, eye, current, {});
    EXPECT_FALSE(chosen.monster.get() == monster && chosen.part == "Neck" && chosen.clear)
        << "the neck behind the hostage is not the shot chosen";
}

} // namespace
