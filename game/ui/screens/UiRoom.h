#pragma once

#include "game/ui/UICanvas.h"

// The house room screen.
class UiRoom : public UICanvas {
public:
};
