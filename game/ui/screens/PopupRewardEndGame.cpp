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
#include "services/ads/AdManager.h"
#include "services/ads/Placements.h"
#include "services/analytics/VantorRemoteConfig.h"

namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;
using VantorTeam::Sdk::Services::Ads::AdManager;

namespace {
PlayerDataManager* Data() {
    GameFlowApi* flow = GameFlowApi::Current();
    return flow ? flow->PlayerDataManager() : nullptr;
}
} // namespace

void PopupRewardEndGame::Awake() {
    if (btnClose)
        btnClose->onClick.AddListener([this] { OnClickBtnClose(); });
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
    PlayerDataManager* data = Data();
    const DataTexture* icons = data ? data->DataTexture.get() : nullptr;
    if (data && data->GetUnlockItem(reward.Type, reward.Id)) {
        if (imgIcon && icons)
            imgIcon->sprite = icons->IconCoin;
        if (txtCoinReplace)
            txtCoinReplace->gameObject().SetActive(true);
    } else if (data) {
        if (imgIcon && icons)
            imgIcon->sprite = reward.Type == TypeEquipment::BULLET ? icons->GetIconSkin(reward.Id)
                                                                   : icons->GetIconHat(reward.Id);
        data->SetNotiShop(true);
        data->SetNotiTabShop(true, reward.Type);
        data->SetUnlockItem(reward.Type, reward.Id);
    }
    if (type == TypeDialogReward::END_GAME) {
        if (btnClaim)
            btnClaim->gameObject().SetActive(false);
        if (btnVideo)
            btnVideo->gameObject().SetActive(true);
        if (btnClose)
            btnClose->gameObject().SetActive(true);
    }
    StartRoutine(OpenReward());
}

// The opening: the reward group appears a moment after the popup.
engine::Routine PopupRewardEndGame::OpenReward() {
    co_await engine::RealSeconds{0.25f};
    ActiveReward();
}

void PopupRewardEndGame::ActiveReward() {
    if (objParentRewards)
        objParentRewards->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundReward();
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
    if (x <= 0 && !isShow)
        return;
    // Watched after a trip away had already given the offer up: the item is still the player's,
    // but the track does not move twice.
    if (!_isRewarded)
        SetupNextReward();
    _isRewarded = true;
    if (PlayerDataManager* data = Data()) {
        data->SetHasReward(_reward.Type, _reward.Id);
        data->SetIdItem(_reward.Type, _reward.Id);
    }
    Show(false, true);
    BackToTheWinScreen();
}

void PopupRewardEndGame::OnClickBtnClose() {
    if (!_isRewarded) {
        _isRewarded = true;
        if (VantorRemoteConfig::GetBoolConfig("next_reward_end_game_user_lose_it", true))
            SetupNextReward();
        else if (PlayerDataManager* data = Data())
            data->SetProcessReceiveRewardEndGame(0);
    }
    Show(false, true);
    if (PlayerDataManager* data = Data())
        data->SetIdItem(_reward.Type, data->GetCacheItem(_reward.Type));
    BackToTheWinScreen();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}

void PopupRewardEndGame::SetupNextReward() {
    if (PlayerDataManager* data = Data()) {
        const int index = data->GetCurrentIndexRewardEndGame();
        data->SetProcessReceiveRewardEndGame(0);
        data->SetCurrentIndexRewardEndGame(index + 1);
    }
}

void PopupRewardEndGame::BackToTheWinScreen() {
    if (GameFlowApi* flow = GameFlowApi::Current())
        if (::UiController* ui = flow->UiController(); ui && ui->UiWin)
            ui->UiWin->Show(true, true);
}

void PopupRewardEndGame::OnApplicationPause(bool paused) {
    // Leaving gives the offer up; the popup's own video leaves too, and does not count.
    if (!paused || !isShow || _isRewarded || AdManager::Instance().mediation.IsFullScreenShowing())
        return;
    _isRewarded = true;
    SetupNextReward();
    if (PlayerDataManager* data = Data())
        data->SetIdItem(_reward.Type, data->GetCacheItem(_reward.Type));
}

void PopupRewardEndGame::Describe(engine::Fields<PopupRewardEndGame>& f) {
    UICanvas::Describe(f);
    f.Field("imgIcon", &PopupRewardEndGame::imgIcon);
    f.Field("btnVideo", &PopupRewardEndGame::btnVideo);
    f.Field("btnClose", &PopupRewardEndGame::btnClose);
    f.Field("btnClaim", &PopupRewardEndGame::btnClaim);
    f.Field("objParentRewards", &PopupRewardEndGame::objParentRewards);
    f.Field("txtCoinReplace", &PopupRewardEndGame::txtCoinReplace);
}
