#pragma once

#include "engine/content/FieldsFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/UICanvas.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The coins the lobby gathered: take them, or twice them for a video; either way the gathering
// starts again from nothing.
class OnlineRewardPopup : public UICanvas {
public:
    static void Describe(engine::Fields<OnlineRewardPopup>& f);

    engine::Ref<engine::Button> x2RewardBtn;
    engine::Ref<engine::Button> receiveBtn;
    engine::Ref<engine::Button> noThanksBtn;
    engine::Ref<engine::Text> rewardCoinTxt;
    engine::Ref<engine::Text> txtGold;
    engine::Ref<engine::GameObject> onlineNotiImg;

    void Show(bool _isShown, bool isHideMain) override;
    void OnClickReceive();
    void OnClickX2();
    void OnRewardVideo();
    void CloseThisPopup();

private:
    void Pay(int amount);
    bool connected_ = false;
    bool paid_ = false;
};
