/*
 * Runs a coin offer from the draw of its amount to one of three exits. InitReward opens a round,
 * and the exits then check paid_ and isShow, so a round pays at most once. _canRandom carries over
 * between rounds and decides whether the next InitReward draws a new amount. Subclasses supply the
 * label and add their own steps through the After hooks.
 */
#include "game/ui/screens/CoinOfferPopup.h"

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/Profile.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/RewardVideo.h"
#include "services/ads/Placements.h"

namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;

void CoinOfferPopup::Awake() {
    if (btnCollect)
        btnCollect->onClick.AddListener([this] { OnClickCollect(); });
    if (btnX2Gold)
        btnX2Gold->onClick.AddListener([this] { OnClickX2Gold(); });
    if (noThanksBtn)
        noThanksBtn->onClick.AddListener([this] { OnClickNoThanks(); });
}

void CoinOfferPopup::InitReward() {
    paid_ = false;
    // After a decline the flag is false, so gold and its text stay as they were, while paid_ has
    // already been reset.
    if (!_canRandom)
        return;
    _canRandom = false;
    gold = engine::Random::Range(200, 500);
    if (txtCoinReward)
        txtCoinReward->text = std::to_string(gold);
}

void CoinOfferPopup::OnClickCollect() {
    if (paid_ || !isShow)
        return;
    paid_ = true;
    _canRandom = true;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundReward();
    AfterCollect();
    if (GameFlowApi* flow = GameFlowApi::Current())
        flow->Profile().AddGold(gold, SourceLabel());
    Show(false, true);
}

void CoinOfferPopup::OnClickX2Gold() {
    if (paid_ || !isShow)
        return;
    // The callback may come after the popup is gone, so it holds a Ref and tests it before use.
    engine::Ref<CoinOfferPopup> self(this);
    RequestRewardVideo(std::string(Placements::VideoRewardOnline), [self](int) {
        // Checked again because the player may have collected or declined between the request and
        // the reward.
        if (!self || self->paid_ || !self->isShow)
            return;
        self->paid_ = true;
        self->_canRandom = true;
        self->AfterVideoPaid();
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySoundReward();
        // An offer of 350 pays 700 here; gold itself is not changed.
        if (GameFlowApi* flow = GameFlowApi::Current())
            flow->Profile().AddGold(2 * self->gold, self->SourceLabel());
        self->StartRoutine(self->CloseAfterVideo());
    });
}

// Real time: the game may stand still under the popup.
engine::Routine CoinOfferPopup::CloseAfterVideo() {
    co_await engine::RealSeconds{0.5f};
    Show(false, true);
    AfterVideoClosed();
}

void CoinOfferPopup::OnClickNoThanks() {
    if (paid_ || !isShow)
        return;
    _canRandom = false;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
    AfterDecline();
    Show(false, true);
}
