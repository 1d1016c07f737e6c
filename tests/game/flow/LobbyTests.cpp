/*
 * Checks the lobby screen against a running SpineWorld: play does nothing while no level manager
 * exists and afterwards moves the game into its in-game state, and the offline gift is offered
 * only when enough time has passed since the stored time. Each test builds its world with Start()
 * and ticks it to the lobby. The gift test then sets the application clock by hand, so no real
 * waiting is involved.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Debug.h"
#include "game/house/HouseSystem.h"
#include "tests/game/flow/SpineWorld.h"

namespace {

using namespace std::chrono_literals;

class LobbyTest : public ::testing::Test {
protected:
    SpineWorld& Start() {
        world = std::make_unique<SpineWorld>(SpineWorld::Options{}, dir.path());
        return *world;
    }
    // Declared before the world so that it is destroyed after it: the preference database lies in
    // this folder.
    TempDir dir;
    std::unique_ptr<SpineWorld> world;
};

TEST_F(LobbyTest, PlayStartsTheLevelOnlyOnceALevelHasLoaded) {
    SpineWorld& w = Start();
    UiMainLobby* lobby = w.ui()->UiMainLobby.get();
    engine::GameObject* houseObject = engine::GameObject::Create("House");
    // SpineWorld builds no house of its own, so the test hangs one on the game manager to see it
    // close.
    w.gm()->houseSystem = houseObject->AddComponent<HouseSystem>();

    // Still loading: no level manager yet, so the tap does nothing.
    ASSERT_EQ(w.level(), nullptr);
    lobby->OnClickBtnPlay();
    EXPECT_TRUE(houseObject->activeSelf());

    ASSERT_TRUE(w.StepUntilLobby());
    EXPECT_TRUE(lobby->IsShow());
    lobby->OnClickBtnPlay();
    EXPECT_EQ(w.stateId(), static_cast<int>(GameState::IN_GAME));
    EXPECT_FALSE(lobby->IsShow());
    EXPECT_FALSE(houseObject->activeSelf()) << "the house closes when play starts";
}

TEST_F(LobbyTest, OfflineGiftWaitsTenMinutesFromTheLastOffer) {
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    UiMainLobby* lobby = w.ui()->UiMainLobby.get();
    // The game manager asked once at start-up: a first launch only starts the timer.
    EXPECT_TRUE(lobby->isFistOpen);
    const std::string started = w.data().GetTimeLoginOpenGift();
    ASSERT_FALSE(started.empty());

    auto& clock = engine::Application::clock();
    // One second short of the limit is refused and exactly 600 s is accepted, so the bound is
    // inclusive.
    clock.SetFixed(*engine::Clock::ParseLocal(started) + 599s);
    EXPECT_FALSE(lobby->IsShowGift(600));
    EXPECT_EQ(w.data().GetTimeLoginOpenGift(), started) << "a refusal keeps the old time";
    clock.SetFixed(*engine::Clock::ParseLocal(started) + 600s);
    EXPECT_TRUE(lobby->IsShowGift(600));
    EXPECT_FALSE(lobby->IsShowGift(600)) << "the offer restarts the timer";

    // A damaged stored time restarts the timer instead of offering at once.
    w.data().SetTimeLoginOpenGift("yesterday-ish");
    EXPECT_FALSE(lobby->IsShowGift(600));
    EXPECT_EQ(w.data().GetTimeLoginOpenGift(), engine::Clock::FormatLocal(clock.Now()));
}

} // namespace
