/*
 * Exercises the dialogs and popups on a bare engine, without a loaded game. The objects are
 * assembled by hand with just the fields each check touches, then shown, hidden and stepped
 * through frames. It covers the single shared instance of the message and waiting canvases, the
 * waiting time-out, the open and close callbacks of popups, and the hand-over from the win screen
 * to a reward popup.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UICanvasPopup.h"
#include "game/ui/UiController.h"
#include "game/ui/WaitingCanvas.h"

namespace {

struct DialogWorld {
    engine::Engine engine;
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(engine::Engine::kHeadlessDelta);
    }
    template <class T> T* Make(const char* name) {
        // The object stays dormant until its text label is assigned, so code that runs on
        // activation finds the field filled.
        engine::GameObject* go = engine::GameObject::CreateDormant(name, nullptr, nullptr);
        engine::GameObject* label = engine::GameObject::Create("Text", &go->transform());
        T* t = go->AddComponent<T>();
        t->text = label->AddComponent<engine::Text>();
        go->Activate(true);
        return t;
    }
};

TEST(Dialogs, MessageShowsTextAndHidesOnCreationAndOnRequest) {
    DialogWorld w;
    PopupDialogCanvas* dialog = w.Make<PopupDialogCanvas>("Dialog");
    EXPECT_FALSE(dialog->gameObject().activeSelf()) << "hidden on creation";
    EXPECT_EQ(PopupDialogCanvas::Instance(), dialog) << "hidden, it is still the one callers reach";
    dialog->Show("No Internet!");
    EXPECT_TRUE(dialog->IsShow());
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_EQ(dialog->text->text, "No Internet!");
    EXPECT_EQ(PopupDialogCanvas::Instance(), dialog);
    dialog->Hide();
    EXPECT_FALSE(dialog->IsShow());
    EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST(Dialogs, NewcomerGivesWay) {
    DialogWorld w;
    WaitingCanvas* first = w.Make<WaitingCanvas>("Waiting");
    // The long time-out keeps the first canvas from expiring during this check.
    first->Show("wait", {}, 100);
    // Held as a Ref because the newcomer is marked at once but destroyed by the next frame; the
    // Ref then reads as false, where a plain pointer would dangle.
    engine::Ref<WaitingCanvas> second = w.Make<WaitingCanvas>("Waiting2");
    EXPECT_TRUE(second->isDestroy);
    w.Step(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(WaitingCanvas::Instance(), first);
}

TEST(Dialogs, WaitingTimesOutInRealTimeOnceEvenWhilePaused) {
    DialogWorld w;
    WaitingCanvas* waiting = w.Make<WaitingCanvas>("Waiting");
    int fired = 0;
    // With the scale at 0 game time stands still, so the time-out can run out only if it counts
    // unscaled time.
    engine::Time::SetTimeScale(0);
    waiting->Show(
        "Loading...", [&] { ++fired; }, 0.5f);
    // Twenty frames must fall short of the 0.5 s and forty must pass it, which holds for a frame
    // step from 0.0125 s up to just under 0.025 s.
    w.Step(20);
    EXPECT_TRUE(waiting->IsShow());
    w.Step(20);
    EXPECT_FALSE(waiting->IsShow());
    EXPECT_EQ(fired, 1);
    w.Step(60);
    EXPECT_EQ(fired, 1);

    // A second Show cancels the first time-out; Hide cancels it too.
    waiting->Show(
        "one", [&] { fired += 10; }, 0.5f);
    waiting->Show(
        "two", [&] { fired += 100; }, 0.5f);
    w.Step(60);
    // 1 from before plus 100 from "two". Had the first time-out survived the second Show, the sum
    // would be 111.
    EXPECT_EQ(fired, 101);
    waiting->Show(
        "three", [&] { fired += 1000; }, 0.5f);
    waiting->Hide();
    w.Step(60);
    EXPECT_EQ(fired, 101);
}

TEST(Screens, ShowHideContractAndBackgroundTap) {
    DialogWorld w;
    engine::GameObject* root = engine::GameObject::Create("Root");
    auto make = [&](const char* name) {
        engine::GameObject* go = engine::GameObject::CreateDormant(name, &root->transform(), nullptr);
        engine::GameObject* bg = engine::GameObject::Create("BG", &go->transform());
        auto* popup = go->AddComponent<UICanvasPopup>();
        popup->btnBG = bg->AddComponent<engine::Button>();
        go->Activate(true);
        // Activated first and hidden afterwards, so the popup has been through its start-up with
        // btnBG in place before anyone shows it.
        go->SetActive(false);
        return popup;
    };
    UICanvasPopup* a = make("A");
    UICanvasPopup* b = make("B");
    std::vector<std::string> log;
    // Callbacks pile up and each opening or closing uses up the newest one left. The first Show
    // logs open2, the tap close2, the second Show open1 and the back press close1.
    a->SetActionOpen([&] { log.push_back("open1"); });
    a->SetActionOpen([&] { log.push_back("open2"); });
    a->SetActionClose([&] { log.push_back("close1"); });
    a->SetActionClose([&] { log.push_back("close2"); });

    a->Show(true, true);
    b->Show(true, true);
    // The root has two children, so index 1 is the last sibling, the one in front.
    EXPECT_EQ(root->transform().GetChild(1), &b->transform());
    a->Show(true, true); // already shown: only comes to the front, no callback
    EXPECT_EQ(root->transform().GetChild(1), &a->transform());
    EXPECT_EQ(log, (std::vector<std::string>{"open2"}));

    a->btnBG->Press(); // a tap on the background closes the popup
    EXPECT_FALSE(a->IsShow());
    EXPECT_FALSE(a->gameObject().activeSelf());
    a->Show(true, true);
    a->OnBackPressed();
    EXPECT_EQ(log, (std::vector<std::string>{"open2", "close2", "open1", "close1"}));
}

// The object is hidden before its screen component is added, so nothing is on show until the
// controller opens it.
template <class T> T* AddScreen(engine::GameObject* root, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, &root->transform());
    go->SetActive(false);
    return go->AddComponent<T>();
}

// The reward popups that follow a win replace the win screen instead of stacking over it.
TEST(Screens, RewardPopupsOverTheWinScreenCloseItFirst) {
    DialogWorld w;
    engine::GameObject* root = engine::GameObject::Create("UI");
    auto* ui = root->AddComponent<UiController>();
    ui->UiWin = AddScreen<UiWin>(root, "UiWin");
    ui->DestroyGunRewardPopup = AddScreen<DestroyGunRewardPopup>(root, "DestroyGun");
    ui->PopupRewardEndGame = AddScreen<PopupRewardEndGame>(root, "RewardEndGame");

    struct Case {
        const char* name;
        std::function<void()> open;
        UICanvas* popup;
    };
    for (const Case& c :
         {Case{"destroy gun", [&] { ui->OpenDestroyGunReward(); }, ui->DestroyGunRewardPopup.get()},
          Case{"end-game reward", [&] { ui->OpenPopupReward(RewardEndGame{}, TypeDialogReward::END_GAME); },
               ui->PopupRewardEndGame.get()}}) {
        int winClosed = 0;
        ui->OpenUiWin(100);
        ASSERT_TRUE(ui->UiWin->IsShow()) << c.name;
        // Set after the win screen opens, so the counter sees just the closing caused by the
        // reward popup.
        ui->UiWin->SetActionClose([&] { ++winClosed; });
        // Starts as true so that the check also fails if the popup's open callback doesn't run.
        bool winShownWhenPopupOpened = true;
        c.popup->SetActionOpen([&] { winShownWhenPopupOpened = ui->UiWin->IsShow(); });
        c.open();
        EXPECT_EQ(winClosed, 1) << c.name;
        EXPECT_FALSE(ui->UiWin->gameObject().activeSelf()) << c.name;
        EXPECT_FALSE(winShownWhenPopupOpened) << c.name << ": the win screen closes before the popup opens";
        EXPECT_TRUE(c.popup->IsShow()) << c.name;
        // Both cases share one controller, so this popup is closed again before the next case
        // opens the win screen.
        c.popup->Show(false, true);
    }
}

} // namespace
