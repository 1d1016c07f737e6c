#pragma once

#include "engine/content/FieldsFwd.h"
#include "engine/core/Ref.h"
#include "game/ui/UICanvas.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// Coins for coming back after ten minutes or more away: take them, or double them for a video.
class OfflineRewardPopup : public UICanvas {
public:
    static void Describe(engine::Fields<OfflineRewardPopup>& f);

    engine::Ref<engine::Button> x2RewardBtn;
    engine::Ref<engine::Button> receiveBtn;
    engine::Ref<engine::Text> rewardCoinTxt;
    engine::Ref<engine::Text> txtGold;

    void Awake() override;
    void Show(bool _isShown, bool isHideMain) override;
    void OnClickReceive();
    void OnClickX2();
    void OnRewardVideo();
    // The amount on offer, as the popup shows it.
    int Amount() const;

private:
    void Pay(int amount);
    bool paid_ = false;
};
