#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/WaitingCanvas.h"

namespace {

struct DialogWorld {
    engine::Engine engine;
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(engine::Engine::kHeadlessDelta);
    }
    template <class T> T* Make(const char* name) {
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
    EXPECT_EQ(PopupDialogCanvas::Instance(), nullptr) << "an inactive dialog is not found";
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
    first->Show("wait", {}, 100);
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
    engine::Time::SetTimeScale(0);
    waiting->Show(
        "Loading...", [&] { ++fired; }, 0.5f);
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
    EXPECT_EQ(fired, 101);
    waiting->Show(
        "three", [&] { fired += 1000; }, 0.5f);
    waiting->Hide();
    w.Step(60);
    EXPECT_EQ(fired, 101);
}

} // namespace
