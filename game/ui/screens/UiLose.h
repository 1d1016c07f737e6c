#pragma once

#include "game/ui/UICanvas.h"

// The lose screen; the revive offer and retry come with the lose screen.
class UiLose : public UICanvas {
public:
};
