#pragma once

#include "game/ui/UICanvas.h"

// The scope overlay.
class UIScope : public UICanvas {
public:
    virtual void ResetScope() {}
};
