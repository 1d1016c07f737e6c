/*
 * Init keeps the reward in a member of its own, so a second call replaces the reward held before.
 */
#pragma once

#include "game/data/SharedDataAssets.h"
#include "game/ui/UICanvas.h"

enum class TypeDialogReward : int32_t { LUCKY_WHEEL = 0, END_GAME = 1 };

// The end-game reward popup.
class PopupRewardEndGame : public UICanvas {
public:
    virtual void Init(const RewardEndGame& reward, TypeDialogReward type) {
        _reward = reward;
        (void)type;
    }
    RewardEndGame _reward;
};
