#pragma once

#include "engine/content/FieldsFwd.h"
#include "engine/core/Ref.h"
#include "game/data/SharedDataAssets.h"
#include "game/ui/screens/EndGameOfferPopup.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

enum class TypeDialogReward : int32_t { LUCKY_WHEEL = 0, END_GAME = 1 };

// The reward the win track filled toward: keep it for a video, or give it up (it stays
// claimable in the shop). Either way the track moves on to its next entry.
class PopupRewardEndGame : public EndGameOfferPopup {
public:
    static void Describe(engine::Fields<PopupRewardEndGame>& f);

    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Button> btnVideo;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnClaim;
    engine::Ref<engine::Text> txtCoinReplace;
    RewardEndGame _reward;
    bool _isRewarded = false;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    virtual void Init(const RewardEndGame& reward, TypeDialogReward type);
    void OnClickBtnVideo();
    void OnClickBtnClose();
    void OnRewardedVideo(int x);
    void SetupNextReward();
};
