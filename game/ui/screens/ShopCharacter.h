#pragma once

#include "game/ui/UICanvasPopup.h"

// The character shop. Until its catalogue arrives it says so, and a tap anywhere closes it.
class ShopCharacter : public UICanvasPopup {
public:
    static void Describe(engine::Fields<ShopCharacter>& f) { UICanvasPopup::Describe(f); }
};
