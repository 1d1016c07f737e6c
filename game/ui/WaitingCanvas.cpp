/*
 * Shows a message and hides it again from a routine that Show starts and Hide or a newer Show
 * stops, with pending_ holding the one wait in progress.
 */
#include "game/ui/WaitingCanvas.h"

#include "engine/content/Fields.h"
#include <cmath>

void WaitingCanvas::Show(const std::string& txt, std::function<void()> timeoutAction, float timeout) {
    // Set before activation, so that an Awake running after this point sees the flag and does not
    // hide the message.
    isShow = true;
    StopRoutine(pending_);
    pending_ = {};
    if (text)
        text->text = txt;
    gameObject().SetActive(true);
    if (!std::isfinite(timeout) || timeout < 0)
        timeout = 0;
    pending_ = StartRoutine(TimeOut(std::move(timeoutAction), timeout));
}

engine::Routine WaitingCanvas::TimeOut(std::function<void()> action, float timeout) {
    co_await engine::RealSeconds{timeout};
    // Cleared first, so that Hide does not stop the very routine that still has to run the action.
    pending_ = {};
    Hide();
    if (action)
        action();
}

void WaitingCanvas::Hide() {
    if (IsDestroyed())
        return;
    StopRoutine(pending_);
    pending_ = {};
    gameObject().SetActive(false);
    isShow = false;
}

void WaitingCanvas::Awake() {
    if (!SingletonAwake())
        return;
    // Known from the start: it hides itself below, and a hidden dialog is not found by a search.
    SetInstance(this);
    Init();
    if (!isShow)
        Hide();
}

void WaitingCanvas::Describe(engine::Fields<WaitingCanvas>& f) {
    f.Field("text", &WaitingCanvas::text);
}
