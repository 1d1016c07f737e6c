/*
 * Offers the coins gathered online and pays them once per opening, single or doubled after a
 * reward video. Show wires the buttons on the first opening and refreshes the amount on each one.
 * Both payments go through Pay, which also hides the notice, resets the lobby's gathering and
 * closes the popup.
 */
#include "game/ui/screens/OnlineRewardPopup.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/RewardVideo.h"
#include "game/ui/UiController.h"
#include "game/ui/screens/LobbyCoins.h"
#include "services/ads/Placements.h"

namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;

void OnlineRewardPopup::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (!isShow)
        return;
    // Show runs many times but the listeners must be added once; a second set would run each
    // handler twice per click.
    if (!connected_) {
        connected_ = true;
        if (x2RewardBtn)
            x2RewardBtn->onClick.AddListener([this] { OnClickX2(); });
        if (receiveBtn)
            receiveBtn->onClick.AddListener([this] { OnClickReceive(); });
        if (noThanksBtn)
            noThanksBtn->onClick.AddListener([this] { CloseThisPopup(); });
    }
    paid_ = false;
    if (PlayerDataManager* data = GameFlowApi::CurrentData(); data && rewardCoinTxt)
        rewardCoinTxt->text = std::to_string(data->GetOnlineRewardCoin());
}

void OnlineRewardPopup::Pay(int amount) {
    paid_ = true;
    if (onlineNotiImg)
        onlineNotiImg->SetActive(false);
    // The amount was passed in by value, so the reset that follows cannot change what is paid.
    // With no lobby returned, there is no reset.
    if (UiMainLobby* lobby = PayLobbyCoins(amount, "online reward", txtGold.get()))
        lobby->ResetOnlineReward();
    Show(false, true);
}

void OnlineRewardPopup::OnClickReceive() {
    if (paid_ || !isShow)
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
    PlayerDataManager* data = GameFlowApi::CurrentData();
    // Read from the player data rather than from the label, and before Pay resets the gathering.
    // Without data the payment is 0 and the popup still closes.
    Pay(data ? data->GetOnlineRewardCoin() : 0);
}

void OnlineRewardPopup::OnClickX2() {
    if (paid_ || !isShow)
        return;
    engine::Ref<OnlineRewardPopup> self(this);
    RequestRewardVideo(std::string(Placements::VideoRewardOnline), [self](int) {
        if (self)
            self->OnRewardVideo();
    });
}

void OnlineRewardPopup::OnRewardVideo() {
    // Stops a second payment when the receive button was pressed before the video's callback
    // arrived.
    if (paid_)
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundReward();
    PlayerDataManager* data = GameFlowApi::CurrentData();
    // A stored amount of 40 pays 80.
    Pay(data ? 2 * data->GetOnlineRewardCoin() : 0);
}

// Closes without Pay, so neither the coins nor the lobby's gathering is touched.
void OnlineRewardPopup::CloseThisPopup() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
    Show(false, true);
}

void OnlineRewardPopup::Describe(engine::Fields<OnlineRewardPopup>& f) {
    UICanvas::Describe(f);
    f.Field("x2RewardBtn", &OnlineRewardPopup::x2RewardBtn);
    f.Field("receiveBtn", &OnlineRewardPopup::receiveBtn);
    f.Field("noThanksBtn", &OnlineRewardPopup::noThanksBtn);
    f.Field("rewardCoinTxt", &OnlineRewardPopup::rewardCoinTxt);
    f.Field("txtGold", &OnlineRewardPopup::txtGold);
    f.Field("onlineNotiImg", &OnlineRewardPopup::onlineNotiImg);
}
