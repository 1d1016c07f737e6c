#pragma once

#include <functional>
#include <string>

#include "engine/content/FieldsFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/data/Singleton.h"

// A blocking message that hides itself after a time-out in real time (it keeps counting while
// the game is paused) and then runs the caller's action once.
class WaitingCanvas : public Singleton<WaitingCanvas> {
public:
    static void Describe(engine::Fields<WaitingCanvas>& f);

    engine::Ref<engine::Text> text;

    bool IsShow() const { return isShow; }
    void Show(const std::string& txt, std::function<void()> timeoutAction, float timeout);
    void Hide();

    void Awake() override;

private:
    engine::Routine TimeOut(std::function<void()> action, float timeout);
    bool isShow = false;
    engine::RoutineHandle pending_;
};
