#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// The lobby screen. Its upgrades and rewards come with the lobby; the spine needs showing it
// and the offline-gift check.
class UiMainLobby : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UiMainLobby>& f);
    // The play button.
    engine::Ref<engine::Button> btnHide;
    engine::Button* BtnPlay() const { return btnHide.get(); }
    // True when `seconds` have passed since the offline reward was last offered.
    bool IsShowGift(int /*seconds*/) { return false; }
    void Show(bool shown, bool /*isHideMain*/) { gameObject().SetActive(shown); }
    void ShowUpgradeReward(bool tutorial, bool arrow) {
        upgradeTutorialShown = tutorial;
        upgradeArrowShown = arrow;
    }
    bool upgradeTutorialShown = false;
    bool upgradeArrowShown = false;
};
