#pragma once

#include "game/ui/UICanvas.h"

// The character shop.
class ShopCharacter : public UICanvas {
public:
};
