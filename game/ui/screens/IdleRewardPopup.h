#pragma once

#include "game/ui/UICanvas.h"

// The idle gift popup.
class IdleRewardPopup : public UICanvas {
public:
    virtual void InitReward() {}
};
