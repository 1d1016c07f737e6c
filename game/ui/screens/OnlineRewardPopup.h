#pragma once

#include "game/ui/UICanvas.h"

// The online reward popup.
class OnlineRewardPopup : public UICanvas {
public:
};
