/*
 * Offers one end-of-game reward and settles it by a video, a decline or the player leaving the
 * game. Init stores the reward, clears _isRewarded and sets up the icon and buttons. Whichever
 * outcome comes first sets _isRewarded and advances the reward track through SetupNextReward, or
 * only empties its progress if the remote config says so. The later ones see the flag and leave
 * the track alone.
 */
#include "game/ui/screens/PopupRewardEndGame.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/RewardVideo.h"
#include "game/ui/UiController.h"
#include "services/ads/Placements.h"
#include "services/analytics/VantorRemoteConfig.h"

namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;

void PopupRewardEndGame::Awake() {
    if (btnClose)
        btnClose->onClick.AddListener([this] { OnClickBtnClose(); });
    // Claim shares the close handler, so pressing it declines the video in the same way.
    if (btnClaim)
        btnClaim->onClick.AddListener([this] { OnClickBtnClose(); });
    if (btnVideo)
        btnVideo->onClick.AddListener([this] { OnClickBtnVideo(); });
}

void PopupRewardEndGame::Init(const RewardEndGame& reward, TypeDialogReward type) {
    _reward = reward;
    // Each offer is resolved once: by the video, the decline or a trip away from the game.
    _isRewarded = false;
    if (objParentRewards)
        objParentRewards->SetActive(false);
    if (txtCoinReplace)
        txtCoinReplace->gameObject().SetActive(false);
    PlayerDataManager* data = GameFlowApi::CurrentData();
    const DataTexture* icons = data ? data->DataTexture.get() : nullptr;
    // The unlock flag is set in the branch below when a reward is first offered, so the same
    // reward offered again lands here and shows the coin icon.
    if (data && data->GetUnlockItem(reward.Type, reward.Id)) {
        if (imgIcon && icons)
            imgIcon->sprite = icons->IconCoin;
        if (txtCoinReplace)
            txtCoinReplace->gameObject().SetActive(true);
    } else if (data) {
        // Only BULLET uses the skin icons; any other type is looked up among the hats.
        if (imgIcon && icons)
            imgIcon->sprite = reward.Type == TypeEquipment::BULLET ? icons->GetIconSkin(reward.Id)
                                                                   : icons->GetIconHat(reward.Id);
        data->SetNotiShop(true);
        data->SetNotiTabShop(true, reward.Type);
        // Unlocking happens on showing the offer, not on accepting it, so it holds even if the
        // player declines.
        data->SetUnlockItem(reward.Type, reward.Id);
    }
    // Other dialog types leave the three buttons as they were.
    if (type == TypeDialogReward::END_GAME) {
        if (btnClaim)
            btnClaim->gameObject().SetActive(false);
        if (btnVideo)
            btnVideo->gameObject().SetActive(true);
        if (btnClose)
            btnClose->gameObject().SetActive(true);
    }
}

void PopupRewardEndGame::OnClickBtnVideo() {
    engine::Ref<PopupRewardEndGame> self(this);
    RequestRewardVideo(std::string(Placements::VideoRewardEndGame), [self](int x) {
        if (self)
            self->OnRewardedVideo(x);
    });
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}

void PopupRewardEndGame::OnRewardedVideo(int x) {
    // Ignored only when both hold: x = 0 with the popup open still grants the item, and so does x
    // = 1 after it has closed.
    if (x <= 0 && !isShow)
        return;
    // Watched after a trip away had already given the offer up: the item is still the player's,
    // but the track does not move twice.
    if (!_isRewarded)
        SetupNextReward();
    _isRewarded = true;
    if (PlayerDataManager* data = GameFlowApi::CurrentData()) {
        // Ownership first, then the item is made the current one for its type.
        data->SetHasReward(_reward.Type, _reward.Id);
        data->SetIdItem(_reward.Type, _reward.Id);
    }
    Show(false, true);
    ShowWinScreen();
}

void PopupRewardEndGame::OnClickBtnClose() {
    if (!_isRewarded) {
        _isRewarded = true;
        // With the setting on, a decline at index 3 moves the track to 4; with it off, the index
        // stays 3 and only the progress returns to 0, so the same reward is filled toward again.
        if (VantorRemoteConfig::GetBoolConfig("next_reward_end_game_user_lose_it", true))
            SetupNextReward();
        else if (PlayerDataManager* data = GameFlowApi::CurrentData())
            data->SetProcessReceiveRewardEndGame(0);
    }
    Show(false, true);
    // Puts the cached item for this type back as the current one, in place of the reward.
    if (PlayerDataManager* data = GameFlowApi::CurrentData())
        data->SetIdItem(_reward.Type, data->GetCacheItem(_reward.Type));
    ShowWinScreen();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}

// Empties the progress and steps the index by one. It has no guard of its own, so callers must
// check _isRewarded first or the track would skip an entry.
void PopupRewardEndGame::SetupNextReward() {
    if (PlayerDataManager* data = GameFlowApi::CurrentData()) {
        const int index = data->GetCurrentIndexRewardEndGame();
        data->SetProcessReceiveRewardEndGame(0);
        data->SetCurrentIndexRewardEndGame(index + 1);
    }
}

void PopupRewardEndGame::OnApplicationPause(bool paused) {
    // Leaving gives the offer up.
    if (!LeftTheGame(paused) || !isShow || _isRewarded)
        return;
    // The popup stays open, so this flag is what keeps a later close or video from moving the
    // track again.
    _isRewarded = true;
    SetupNextReward();
    if (PlayerDataManager* data = GameFlowApi::CurrentData())
        data->SetIdItem(_reward.Type, data->GetCacheItem(_reward.Type));
}

void PopupRewardEndGame::Describe(engine::Fields<PopupRewardEndGame>& f) {
    EndGameOfferPopup::Describe(f);
    f.Field("imgIcon", &PopupRewardEndGame::imgIcon);
    f.Field("btnVideo", &PopupRewardEndGame::btnVideo);
    f.Field("btnClose", &PopupRewardEndGame::btnClose);
    f.Field("btnClaim", &PopupRewardEndGame::btnClaim);
    f.Field("txtCoinReplace", &PopupRewardEndGame::txtCoinReplace);
}
