#pragma once

#include "game/ui/UICanvas.h"

// The offline reward popup.
class OfflineRewardPopup : public UICanvas {
public:
};
