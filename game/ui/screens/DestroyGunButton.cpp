/*
 * Turns a tap on a gun offer into a rewarded video, and the reward into a changed gun and a
 * cartridge display. Control runs from OnPointerDown through ShowVideo to OnReward, which ends in
 * ShowCartridge; ResetButton swaps the display back to the offer picture. The player and the saved
 * data are looked up through the current GameWorld at each use, so either may be missing and is
 * checked first. The pulse is a single tween that is paused and resumed.
 */
#include "game/ui/screens/DestroyGunButton.h"

#include "engine/content/Fields.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundManager.h"
#include "game/combat/player/PlayerController.h"
#include "game/data/DataEnumNames.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/RewardVideo.h"
#include "game/world/GameWorld.h"
#include "services/ads/Placements.h"

namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;

namespace {

PlayerController* Player() {
    GameWorld* world = GameWorld::Current();
    engine::GameObject* go = world ? world->PlayerObject() : nullptr;
    return go ? go->GetComponent<PlayerController>() : nullptr;
}

PlayerDataManager* Data() {
    GameWorld* world = GameWorld::Current();
    return world ? world->PlayerData() : nullptr;
}

} // namespace

void DestroyGunButton::OnPointerDown(engine::PointerEventData&) {
    // While the scope is up or the gun reloads the tap is not the player's to spend.
    PlayerController* player = Player();
    GameFlowApi* flow = GameFlowApi::Current();
    const bool interactive = player && player->IsInteractive;
    // Either condition is enough: in the lobby the tap counts even when the player is missing or
    // not interactive. With no player and no flow, nothing happens.
    if (interactive || (flow && flow->InLobby()))
        ShowVideo();
}

void DestroyGunButton::ShowVideo() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
    engine::Ref<DestroyGunButton> self(this);
    RequestRewardVideo(std::string(Placements::VideoDestroyGunReward), [self](int) {
        // The button may be destroyed while the video plays, in which case the reward callback
        // does nothing.
        if (self)
            self->OnReward();
    });
}

void DestroyGunButton::OnReward() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundReward();
    PlayerController* player = Player();
    if (player)
        player->ShowSelectedCartridge(GunTypeName);
    // Stops the pulse and restores the resting pose before ShowCartridge hides the picture.
    SetUpAnimation(false);
    if (player)
        player->ChangeToDestroyGun(GunTypeName, true);
    if (PlayerDataManager* data = Data())
        data->SetCurrentGun(GunTypeName);
    ShowCartridge();
}

void DestroyGunButton::ShowCartridge() {
    if (destroyGunButtonImg)
        destroyGunButtonImg->gameObject().SetActive(false);
    if (destroyCartridgeUI)
        destroyCartridgeUI->SetActive(true);
    PlayerController* player = Player();
    PlayerDataManager* data = Data();
    // The picture has already been swapped for the cartridge display by now; only the counter
    // needs both the player and the data.
    if (!player || !data)
        return;
    player->SetUpForCartridge(destroyCartridgeItemsUI, destroyCartridgeUI.get(), destroyGunButtonImg.get(),
                              amountTxt.get());
    // Read once, so that the cartridges and the number are given the same count.
    const int shots = data->GetDestroyBulletAmount();
    player->CheckCartridge(shots);
    player->UpdateBulletAmountUI(shots);
}

void DestroyGunButton::ResetButton() {
    gameObject().SetActive(true);
    if (destroyGunButtonImg)
        destroyGunButtonImg->gameObject().SetActive(true);
    if (destroyCartridgeUI)
        destroyCartridgeUI->SetActive(false);
}

void DestroyGunButton::SetUpAnimation(bool isShow) {
    engine::Transform& t = transform();
    if (isShow) {
        // The tween is built on the first show and reused while it stays active. pulseScale and
        // pulseDuration are read only here, so changing them later does not affect a tween that
        // already exists.
        if (!pulse_.IsActive()) {
            const float to = pulseScale;
            pulse_ = engine::TransformTweens::Scale(t, engine::Vector3(to, to, 1.0f), pulseDuration)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetAutoKill(false);
        }
        pulse_.Play();
        return;
    }
    // Paused before the pose is written, because a running tween would overwrite the scale on its
    // next step.
    pulse_.Pause();
    t.SetLocalScale(engine::Vector3(0.8f, 0.8f, 0.0f));
    t.SetLocalEulerAngles(engine::Vector3(0, 0, 0));
}

// Comparing managers skips the kill for a handle that does not belong to the current manager.
void DestroyGunButton::OnDestroy() {
    // At shutdown the tween manager may already be gone, and the handle with it.
    if (engine::TweenManager::HasCurrent() && pulse_.Manager() == &engine::TweenManager::Current())
        pulse_.Kill();
}

void DestroyGunButton::Describe(engine::Fields<DestroyGunButton>& f) {
    f.Field("destroyGunButtonImg", &DestroyGunButton::destroyGunButtonImg);
    f.Field("destroyCartridgeUI", &DestroyGunButton::destroyCartridgeUI);
    f.Field("destroyCartridgeItemsUI", &DestroyGunButton::destroyCartridgeItemsUI);
    f.Field("amountTxt", &DestroyGunButton::amountTxt);
    f.Field("GunTypeName", &DestroyGunButton::GunTypeName);
    f.Field("pulseScale", &DestroyGunButton::pulseScale);
    f.Field("pulseDuration", &DestroyGunButton::pulseDuration);
}
