#pragma once

#include "game/ui/UICanvasPopup.h"

// The house room screen. Until the house arrives it says so, and a tap anywhere closes it.
class UiRoom : public UICanvasPopup {
public:
    static void Describe(engine::Fields<UiRoom>& f) { UICanvasPopup::Describe(f); }
};
