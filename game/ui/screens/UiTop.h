#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GunTypeName.h"

// The in-game top bar. Its groups, buttons and popups are filled in with the screens; for now it
// carries the three info texts the countdown and the counters write.
class UiTop : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UiTop>& f);
    // Timer, kill counter, casualty counter (InfoType order).
    std::vector<engine::Ref<engine::Text>> InfoUITexts;
    // The monster warning popup; its first child shows the monster icon.
    engine::Ref<engine::Image> WarningPopup;

    bool isInfoShown = false;
    bool isTimeShown = false;
    bool isFlicking = false;

    void ShowInfoUI(bool show) { isInfoShown = show; }
    void ShowTimeUI(bool show) { isTimeShown = show; }
    void Flicking(bool on) { isFlicking = on; }
    // The groups and buttons join with the top bar; the flags record what the flow asked for.
    void HideUI(bool show) { isCoinGroupShown = show; }
    void ShowDestroyButton(bool show) { isDestroyButtonShown = show; }
    void ShowTutUI(bool show) { isTutShown = show; }
    void ResetAllDestroyButton() { ++destroyButtonResets; }
    void PlayAnimAllDestroyButton() { ++destroyButtonAnims; }
    void ShowSelectedDestroyButton(GunTypeName gunType) { selectedDestroyButton = gunType; }
    int destroyButtonResets = 0;
    int destroyButtonAnims = 0;
    GunTypeName selectedDestroyButton = GunTypeName::Normal;
    void ShowReplayButton(bool show) { isReplayShown = show; }
    void ShowSettingButton(bool show) { isSettingShown = show; }
    bool isCoinGroupShown = true;
    bool isDestroyButtonShown = false;
    bool isTutShown = false;
    bool isReplayShown = false;
    bool isSettingShown = true;

    // Text of one info slot, or empty when the slot is missing.
    void SetInfoText(int index, const std::string& value);
    std::string InfoText(int index) const;
};
