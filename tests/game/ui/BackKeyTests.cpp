/*
 * Checks which screen the back key closes. BackWorld puts hidden screens under a UiController next
 * to an engine and a BackInput; a press waits there until the next engine tick delivers it, so
 * each check presses, runs a frame and then compares the names of the screens still shown. The
 * last test does the same through a complete running game.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/BackInput.h"
#include "game/ui/UiController.h"
#include "tests/support/RunningGame.h"

namespace {

// A game scene's UI root with every screen the back key can reach, hidden, and the back input.
struct BackWorld {
    // Members are initialised in this order: the back input needs the engine, and the controller
    // needs the root object.
    engine::Engine engine;
    engine::BackInput back{engine};
    engine::GameObject* root = engine::GameObject::Create("UI");
    UiController* ui = root->AddComponent<UiController>();

    BackWorld() {
        ui->UiMainLobby = Screen<UiMainLobby>("UiMainLobby");
        ui->UiWin = Screen<UiWin>("UiWin");
        ui->UiLose = Screen<UiLose>("UiLose");
        ui->UiRoom = Screen<UiRoom>("UiRoom");
        ui->OfflineRewardPopup = Screen<OfflineRewardPopup>("OfflineRewardPopup");
        ui->IdleRewardPopup = Screen<UIIdleReward>("IdleRewardPopup");
        ui->Loading = engine::GameObject::Create("Loading", &root->transform());
        ui->Loading->SetActive(false);
    }
    template <class T> T* Screen(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, &root->transform());
        // Switched off before the component is added, so a screen starts hidden and appears when a
        // case opens it.
        go->SetActive(false);
        return go->AddComponent<T>();
    }
    // Presses back and runs the frame that delivers it.
    void PressBack(int times = 1) {
        // The presses all land before a single frame, which has to handle each of them. With zero
        // presses this just runs a frame.
        for (int i = 0; i < times; ++i)
            back.Press();
        engine.Tick(engine::Engine::kHeadlessDelta);
    }
    std::string Shown() const {
        std::string out;
        // Each name is followed by a space, which is why the expected strings end in one and an
        // empty screen gives "".
        for (const std::string& name : ui->ShownScreenNames())
            out += name + " ";
        return out;
    }
};

// Back closes the popup drawn on top, one a press; the full screens stay.
TEST(BackKey, ClosesTheTopPopupAndLeavesFullScreens) {
    struct Case {
        const char* name;
        std::function<void(UiController&)> open;
        int presses;
        const char* shownAfter;
    };
    const Case cases[] = {
        {"lobby alone", [](UiController& ui) { ui.UiMainLobby->Show(true, true); }, 1, "UiMainLobby "},
        {"popup over the lobby",
         [](UiController& ui) {
             ui.UiMainLobby->Show(true, true);
             ui.OpenRoomPopup();
         },
         1, "UiMainLobby "},
        {"the later popup is on top",
         [](UiController& ui) {
             // The room popup was created before the offline one in BackWorld, yet it is the one
             // closed: the order of opening decides, not the order of creation.
             ui.UiMainLobby->Show(true, true);
             ui.OpenOfflineReward();
             ui.OpenRoomPopup();
         },
         1, "UiMainLobby OfflineRewardPopup "},
        {"popup opened before the lobby",
         [](UiController& ui) {
             // The lobby is shown last here, and the press still closes the room popup, because a
             // full screen is passed over when looking for something to close.
             ui.OpenRoomPopup();
             ui.UiMainLobby->Show(true, true);
         },
         1, "UiMainLobby "},
        {"shown again, brought to the front",
         [](UiController& ui) {
             // The second Show moves the offline popup above the room popup, so the press closes
             // it and the room popup remains.
             ui.OpenOfflineReward();
             ui.OpenRoomPopup();
             ui.OfflineRewardPopup->Show(true, true);
         },
         1, "UiRoom "},
        {"two presses, two popups",
         [](UiController& ui) {
             ui.UiMainLobby->Show(true, true);
             ui.OpenOfflineReward();
             ui.OpenIdleReward();
         },
         2, "UiMainLobby "},
        {"more presses than popups",
         [](UiController& ui) {
             // The first press closes the room popup; the other two find just the lobby and change
             // nothing.
             ui.UiMainLobby->Show(true, true);
             ui.OpenRoomPopup();
         },
         3, "UiMainLobby "},
        {"win screen alone", [](UiController& ui) { ui.OpenUiWin(10); }, 1, "UiWin "},
        {"lose screen alone", [](UiController& ui) { ui.OpenUiLose(); }, 1, "UiLose "},
        {"popup over the lose screen",
         [](UiController& ui) {
             ui.OpenUiLose();
             ui.OpenIdleReward();
         },
         1, "UiLose "},
        {"loading covers everything",
         [](UiController& ui) {
             // While Loading is up the press is swallowed, and the room popup beneath it stays
             // open.
             ui.OpenRoomPopup();
             ui.OpenLoading(true);
         },
         1, "UiRoom Loading "},
        {"nothing shown", [](UiController&) {}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no open popup or waiting press leaks into the next.
        BackWorld w;
        c.open(*w.ui);
        const std::string before = w.Shown();
        w.back.Press();
        EXPECT_EQ(w.Shown(), before) << "nothing happens before the frame's input";
        w.engine.Tick(engine::Engine::kHeadlessDelta);
        // One press was already delivered above. Three presses therefore become one, then two in a
        // single frame; a case with one press gets an extra frame without any, which must close
        // nothing more.
        w.PressBack(c.presses - 1);
        EXPECT_EQ(w.Shown(), c.shownAfter);
    }
}

TEST(BackKey, ADisabledControllerNoLongerListens) {
    BackWorld w;
    w.ui->OpenRoomPopup();
    w.ui->SetEnabled(false);
    w.PressBack();
    // The popup must survive the press made while the controller is disabled, otherwise the check
    // after enabling it again would prove nothing.
    EXPECT_TRUE(w.ui->UiRoom->IsShow());
    w.ui->SetEnabled(true);
    w.PressBack();
    EXPECT_FALSE(w.ui->UiRoom->IsShow());
}

// The running game wires the back input to its UI controller.
TEST(BackKey, ClosesAPopupInTheRunningGame) {
    RunningGame game;
    ASSERT_TRUE(game.runtime);
    ASSERT_NE(game.Load(LevelType::NormalLevel, 1), nullptr);
    UiController* ui = GameManager::Instance()->UiController();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->UiMainLobby->IsShow());
    ui->OpenRoomPopup();
    ASSERT_TRUE(ui->UiRoom->IsShow());
    // This is the runtime's own input, not one made here, so the press travels the route the game
    // itself set up.
    engine::BackInput* back = game.runtime->backInput();
    ASSERT_NE(back, nullptr);
    back->Press();
    game.Run(1);
    EXPECT_FALSE(ui->UiRoom->IsShow());
    back->Press();
    game.Run(1);
    EXPECT_TRUE(ui->UiMainLobby->IsShow()) << "the lobby ignores back";
    EXPECT_EQ(game.errors, std::vector<std::string>{});
}

} // namespace
