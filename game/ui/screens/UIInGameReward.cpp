#include "game/ui/screens/UIInGameReward.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/Profile.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/RewardVideo.h"
#include "services/ads/Placements.h"

namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;

void UIInGameReward::Awake() {
    if (btnCollect)
        btnCollect->onClick.AddListener([this] { OnClickCollect(); });
    if (btnX2Gold)
        btnX2Gold->onClick.AddListener([this] { OnClickX2Gold(); });
    if (noThanksBtn)
        noThanksBtn->onClick.AddListener([this] { OnClickNoThanks(); });
}

void UIInGameReward::InitReward() {
    paid_ = false;
    if (!_canRandom)
        return;
    _canRandom = false;
    gold = engine::Random::Range(200, 500);
    if (txtCoinReward)
        txtCoinReward->text = std::to_string(gold);
}

void UIInGameReward::OnClickCollect() {
    if (paid_ || !isShow)
        return;
    paid_ = true;
    _canRandom = true;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundReward();
    if (GameFlowApi* flow = GameFlowApi::Current()) {
        flow->ResumeInterInGame();
        flow->Profile().AddGold(gold, "ingame reward");
    }
    Show(false, true);
}

void UIInGameReward::OnClickX2Gold() {
    if (paid_ || !isShow)
        return;
    engine::Ref<UIInGameReward> self(this);
    RequestRewardVideo(std::string(Placements::VideoRewardOnline), [self](int) {
        if (!self || self->paid_ || !self->isShow)
            return;
        self->paid_ = true;
        self->_canRandom = true;
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySoundReward();
        if (GameFlowApi* flow = GameFlowApi::Current())
            flow->Profile().AddGold(2 * self->gold, "ingame reward");
        self->StartRoutine(self->CloseAfterVideo());
    });
}

engine::Routine UIInGameReward::CloseAfterVideo() {
    co_await engine::RealSeconds{0.5f};
    Show(false, true);
    if (GameFlowApi* flow = GameFlowApi::Current())
        flow->ResumeInterInGame();
}

void UIInGameReward::OnClickNoThanks() {
    if (paid_ || !isShow)
        return;
    _canRandom = false;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
    if (GameFlowApi* flow = GameFlowApi::Current())
        flow->ResumeInterInGame();
    Show(false, true);
}

void UIInGameReward::Describe(engine::Fields<UIInGameReward>& f) {
    UICanvas::Describe(f);
    f.Field("btnCollect", &UIInGameReward::btnCollect);
    f.Field("btnX2Gold", &UIInGameReward::btnX2Gold);
    f.Field("noThanksBtn", &UIInGameReward::noThanksBtn);
    f.Field("txtCoinReward", &UIInGameReward::txtCoinReward);
}
