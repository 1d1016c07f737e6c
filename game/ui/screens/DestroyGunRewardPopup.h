#pragma once

#include "game/ui/UICanvas.h"

// The destroy-gun offer popup.
class DestroyGunRewardPopup : public UICanvas {
public:
    // Prepares the offer on entering the lobby at the offer level.
    virtual void Init() { ++preparations; }
    int preparations = 0;
};
