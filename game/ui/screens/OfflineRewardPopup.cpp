/*
 * Pays the offline coins once per opening, either as shown or doubled after a reward video. Awake
 * wires the buttons and writes the amount into rewardCoinTxt, and Amount later parses that same
 * text for both payments. The paid_ flag ties the paths together: Show clears it, Pay sets it, and
 * the click handlers and the video callback check it.
 */
#include "game/ui/screens/OfflineRewardPopup.h"

#include <charconv>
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

void OfflineRewardPopup::Awake() {
    if (x2RewardBtn)
        x2RewardBtn->onClick.AddListener([this] { OnClickX2(); });
    if (receiveBtn)
        receiveBtn->onClick.AddListener([this] { OnClickReceive(); });
    if (PlayerDataManager* data = GameFlowApi::CurrentData(); data && rewardCoinTxt)
        rewardCoinTxt->text = std::to_string(data->GetGoldOffline());
}

void OfflineRewardPopup::Show(bool _isShown, bool isHideMain) {
    // The base call comes first because isShow is read right after it.
    UICanvas::Show(_isShown, isHideMain);
    if (isShow)
        paid_ = false; // one payment per opening
}

int OfflineRewardPopup::Amount() const {
    // The amount is read back from the text the player was shown; a text that is not a number
    // pays nothing rather than something unseen.
    if (!rewardCoinTxt)
        return 0;
    const std::string& t = rewardCoinTxt->text;
    int value = 0;
    // The whole text must be digits that fit an int: "1200" gives 1200, while "1,200" stops at the
    // comma, leaves `end` short and gives 0.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && end == t.data() + t.size() ? value : 0;
}

void OfflineRewardPopup::Pay(int amount) {
    // Marked before the payment, so anything that call sets off already finds this opening paid.
    paid_ = true;
    PayLobbyCoins(amount, "offline reward", txtGold.get());
}

void OfflineRewardPopup::OnClickReceive() {
    if (paid_ || !isShow)
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
    Pay(Amount());
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundReward();
    Show(false, true);
}

void OfflineRewardPopup::OnClickX2() {
    if (paid_ || !isShow)
        return;
    engine::Ref<OfflineRewardPopup> self(this);
    RequestRewardVideo(std::string(Placements::VideoRewardOffline), [self](int) {
        if (self)
            self->OnRewardVideo();
    });
}

void OfflineRewardPopup::OnRewardVideo() {
    // The receive button may have paid while the video was pending; then the video adds nothing.
    if (paid_)
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundReward();
    // A text of "150" pays 300 here.
    Pay(2 * Amount());
    Show(false, true);
}

void OfflineRewardPopup::Describe(engine::Fields<OfflineRewardPopup>& f) {
    UICanvas::Describe(f);
    f.Field("x2RewardBtn", &OfflineRewardPopup::x2RewardBtn);
    f.Field("receiveBtn", &OfflineRewardPopup::receiveBtn);
    f.Field("rewardCoinTxt", &OfflineRewardPopup::rewardCoinTxt);
    f.Field("txtGold", &OfflineRewardPopup::txtGold);
}
