/*
 * Lends a gun out of a reward list and settles the loan after the win. Init picks the gun, parks
 * the player's own shot count in the cache and hands the gun over. Later the player declines,
 * watches a video or leaves the game, and each of these ends in BackToTheWinScreen. _isRewarded
 * marks the offer as settled, so that a later pause does not take the gun away. The loan itself
 * lives in PlayerDataManager, and the popup remembers only the gun type.
 */
#include "game/ui/screens/DestroyGunRewardPopup.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/combat/player/PlayerController.h"
#include "game/data/DataGunItemReward.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/RewardVideo.h"
#include "game/ui/UiController.h"
#include "services/ads/Placements.h"

namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;

namespace {
::PlayerController* Player() {
    GameFlowApi* flow = GameFlowApi::Current();
    return flow ? flow->PlayerController() : nullptr;
}
} // namespace

void DestroyGunRewardPopup::Awake() {
    if (noThanksBtn)
        noThanksBtn->onClick.AddListener([this] { ClickNoThanks(); });
    if (receiveBtn)
        receiveBtn->onClick.AddListener([this] { ShowVideo(); });
}

void DestroyGunRewardPopup::Init() {
    PlayerDataManager* data = GameFlowApi::CurrentData();
    const DataGunItemReward* offers = data ? data->DataGunItemReward.get() : nullptr;
    _randomList.clear();
    if (objParentRewards)
        objParentRewards->SetActive(false);
    const int n = offers ? static_cast<int>(offers->DestroyGunItemList.size()) : 0;
    // Without data or offers the reward group stays hidden and the player's gun and shots are left
    // alone.
    if (!data || n == 0)
        return;
    for (int i = 0; i < n; ++i)
        _randomList.push_back(i);
    // Entry 0 unless it was the last offer, then another one; a single entry is always offered.
    int index = 0;
    // With three entries and a stored index of 0, this draws until it gets 1 or 2. With a stored
    // index of 2 the loop is skipped and entry 0 is offered. The n > 1 test matters: a single
    // entry that was also the last offer would loop forever.
    while (n > 1 && index == data->GetRandomIndex())
        index = engine::Random::Range(0, n);
    data->SetRandomIndex(index);
    const DestroyGunItem& item = offers->DestroyGunItemList[static_cast<size_t>(index)];
    // Drawn at the popup's authored size: the icons' own pixels are far too small on the
    // portrait canvas.
    if (imgIcon)
        imgIcon->sprite = item.GunIcon;
    GunType = item.GunTypeName;
    data->SetCurrentGun(GunType);
    // The count must be cached before it is zeroed. A player with 2 shots gets a cache of 2 and a
    // count of 0, and either button later puts the 2 back.
    data->SetCacheDestroyBulletAmount(data->GetDestroyBulletAmount());
    data->SetDestroyBulletAmount(0);
    if (::PlayerController* pc = Player())
        pc->ChangeToDestroyGun(data->GetCurrentGun(), true);
}

void DestroyGunRewardPopup::ClickNoThanks() {
    // Means settled rather than accepted: declining sets it too, so that OnApplicationPause leaves
    // the restored shots alone.
    _isRewarded = true;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
    if (PlayerDataManager* data = GameFlowApi::CurrentData()) {
        data->SetCurrentGun(GunTypeName::Normal);
        data->SetDestroyBulletAmount(data->GetCacheDestroyBulletAmount());
    }
    BackToTheWinScreen();
}

void DestroyGunRewardPopup::ShowVideo() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
    engine::Ref<DestroyGunRewardPopup> self(this);
    RequestRewardVideo(std::string(Placements::VideoDestroyGunReward), [self](int) {
        if (self)
            self->OnReward();
    });
}

void DestroyGunRewardPopup::OnReward() {
    _isRewarded = true;
    PlayerDataManager* data = GameFlowApi::CurrentData();
    if (data)
        data->SetCurrentGun(GunType);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundReward();
    if (data) {
        // The parked count is put back before the player is told to change gun. The last argument
        // is false here, where Init passes true.
        data->SetDestroyBulletAmount(data->GetCacheDestroyBulletAmount());
        if (::PlayerController* pc = Player())
            pc->ChangeToDestroyGun(data->GetCurrentGun(), false);
    }
    BackToTheWinScreen();
}

// Both halves need the current flow and its controller; without them neither the win screen nor
// the closing happens.
void DestroyGunRewardPopup::BackToTheWinScreen() {
    ShowWinScreen();
    if (GameFlowApi* flow = GameFlowApi::Current())
        if (::UiController* ui = flow->UiController())
            ui->CloseDestroyGunReward();
}

void DestroyGunRewardPopup::OnApplicationPause(bool paused) {
    // Leaving with the offer open gives the gun back; the popup's own video leaves too and
    // does not count. The win screen comes back so the player is not left facing nothing.
    if (!LeftTheGame(paused) || _isRewarded)
        return;
    if (PlayerDataManager* data = GameFlowApi::CurrentData()) {
        data->SetCurrentGun(GunTypeName::Normal);
        data->SetDestroyBulletAmount(0);
    }
    // Set so that a second pause does not give the gun back again.
    _isRewarded = true;
    BackToTheWinScreen();
}

void DestroyGunRewardPopup::Describe(engine::Fields<DestroyGunRewardPopup>& f) {
    EndGameOfferPopup::Describe(f);
    f.Field("imgIcon", &DestroyGunRewardPopup::imgIcon);
    f.Field("noThanksBtn", &DestroyGunRewardPopup::noThanksBtn);
    f.Field("receiveBtn", &DestroyGunRewardPopup::receiveBtn);
}
