#pragma once

#include "game/ui/UICanvas.h"

// The in-game reward popup shown with the mid-level interstitial.
class InGameRewardPopup : public UICanvas {
public:
    virtual void InitReward() {}
};
