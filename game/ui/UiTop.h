#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The in-game top bar. Its groups, buttons and popups are filled in with the screens; for now it
// carries the three info texts the countdown and the counters write.
class UiTop : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UiTop>& f);
    // Timer, kill counter, casualty counter (InfoType order).
    std::vector<engine::Ref<engine::Text>> InfoUITexts;

    bool isInfoShown = false;
    bool isTimeShown = false;
    bool isFlicking = false;

    void ShowInfoUI(bool show) { isInfoShown = show; }
    void ShowTimeUI(bool show) { isTimeShown = show; }
    void Flicking(bool on) { isFlicking = on; }
    void HideUI(bool /*show*/) {}
    void ShowDestroyButton(bool /*show*/) {}
    void ShowTutUI(bool /*show*/) {}
    void ShowReplayButton(bool /*show*/) {}
    void ShowSettingButton(bool /*show*/) {}

    // Text of one info slot, or empty when the slot is missing.
    void SetInfoText(int index, const std::string& value);
    std::string InfoText(int index) const;
};
