#pragma once

#include "game/ui/UICanvas.h"

// The win screen; its rewards, video multiplier and track come with the win screen.
class UiWin : public UICanvas {
public:
    // Opens with the coins the level paid.
    virtual void Init(int gold) { this->gold = gold; }
    int gold = 0;
};
