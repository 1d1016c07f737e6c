/*
 * Answers questions about the running game by passing them to the GameManager and what hangs from
 * it. No game state is kept here: each call looks its target up afresh, so a level swapped by
 * GameManager::LoadLevel is noticed at the next call. When a level, player, gun or top bar is
 * absent, reads give null, zero, false or an empty list, and writes and commands do nothing.
 */
#include "game/flow/FlowWorld.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/combat/bullets/NormalBullet.h"
#include "game/combat/cameras/CameraController.h"
#include "game/combat/cameras/TimeController.h"
#include "game/combat/guns/BaseGun.h"
#include "game/combat/player/PlayerController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/UiController.h"

namespace {

// Enemies and Hostages return references, so the case without a level needs lists that outlive the
// call; a temporary would dangle.
const std::vector<engine::Ref<BaseEnemy>> kNoEnemies;
const std::vector<engine::Ref<BaseHostage>> kNoHostages;

// Null when either the UI controller or its top bar is absent, so callers need a single test.
UiTop* TopBar(const GameManager& gm) {
    UiController* ui = gm.UiController();
    return ui ? ui->UiTop.get() : nullptr;
}

// The same double step for the gun: the player controller first, then the gun it refers to.
BaseGun* SniperGun(const GameManager& gm) {
    PlayerController* pc = gm.PlayerController();
    return pc ? pc->SniperGun.get() : nullptr;
}

} // namespace

bool FlowWorld::IsStartGame() const {
    return gm_.IsStartGame;
}
bool FlowWorld::IsShowInterIngame() const {
    return gm_.IsShowInterIngame;
}
void FlowWorld::StopCountDown() {
    gm_.StopCountDown();
}
::PlayerDataManager* FlowWorld::PlayerData() const {
    return gm_.PlayerDataManager();
}
::Profile* FlowWorld::Wallet() {
    return &gm_.Profile();
}
// Handed out as const: callers can read the progress through this but not change it.
const ::DataLevel* FlowWorld::Progress() const {
    return &const_cast<GameManager&>(gm_).DataLevel();
}

// PetController::Update does nothing while this is true.
bool FlowWorld::IsLevelLoading() const {
    return gm_.IsLevelLoading();
}

bool FlowWorld::HasLevel() const {
    return gm_.CurrentLevelManager() != nullptr;
}

int FlowWorld::DamageNormalBullet() const {
    const LevelManager* lm = gm_.CurrentLevelManager();
    return lm ? lm->DamageNormalBullet : 0;
}
bool FlowWorld::IsSlowMotion() const {
    const LevelManager* lm = gm_.CurrentLevelManager();
    return lm && lm->IsSlowMotion;
}
// With no level the value is dropped, not kept for the next one.
void FlowWorld::SetSlowMotion(bool on) {
    if (LevelManager* lm = gm_.CurrentLevelManager())
        lm->IsSlowMotion = on;
}
bool FlowWorld::IsLastShot() const {
    const LevelManager* lm = gm_.CurrentLevelManager();
    return lm && lm->IsLastShot;
}
void FlowWorld::SetLastShot(bool on) {
    if (LevelManager* lm = gm_.CurrentLevelManager())
        lm->IsLastShot = on;
}
int FlowWorld::EnemyAmount() const {
    const LevelManager* lm = gm_.CurrentLevelManager();
    return lm ? lm->EnemyAmount : 0;
}
void FlowWorld::SetEnemyAmount(int amount) {
    if (LevelManager* lm = gm_.CurrentLevelManager())
        lm->EnemyAmount = amount;
}
int FlowWorld::HostageAmount() const {
    const LevelManager* lm = gm_.CurrentLevelManager();
    return lm ? lm->HostageAmount : 0;
}
void FlowWorld::SetHostageAmount(int amount) {
    if (LevelManager* lm = gm_.CurrentLevelManager())
        lm->HostageAmount = amount;
}
int FlowWorld::HostageDeathLimit() const {
    const LevelManager* lm = gm_.CurrentLevelManager();
    return lm ? lm->HostageDeathLimit : 0;
}
// The reference points into the current level manager, so it should not be held across a level
// change.
const std::vector<engine::Ref<BaseEnemy>>& FlowWorld::Enemies() const {
    const LevelManager* lm = gm_.CurrentLevelManager();
    return lm ? lm->EnenmyInLevelList : kNoEnemies;
}
const std::vector<engine::Ref<BaseHostage>>& FlowWorld::Hostages() const {
    const LevelManager* lm = gm_.CurrentLevelManager();
    return lm ? lm->HostageInLevelList : kNoHostages;
}
void FlowWorld::UpdateInfoUI(InfoType infoType) {
    if (LevelManager* lm = gm_.CurrentLevelManager())
        lm->UpdateInfoUI(infoType);
}
// Asks the level manager to end the level; with none loaded the result is dropped.
void FlowWorld::EndGame(LevelResult result) {
    if (LevelManager* lm = gm_.CurrentLevelManager())
        lm->EndGame(result);
}

engine::Camera* FlowWorld::MainCamera() const {
    CameraController* rig = gm_.MainCamera();
    return rig ? rig->Camera() : nullptr;
}
::CameraController* FlowWorld::MainCameraController() const {
    return gm_.MainCamera();
}
::TimeController* FlowWorld::SlowMotion() const {
    return gm_.TimeController();
}
void FlowWorld::DoSlowMotion() {
    if (::TimeController* time = gm_.TimeController()) {
        // GameManager::HideSlowMotion may have switched this object off, so it is switched on
        // before the effect is started.
        time->gameObject().SetActive(true);
        time->DoSlowMotion();
    }
}

engine::GameObject* FlowWorld::PlayerObject() const {
    PlayerController* pc = gm_.PlayerController();
    return pc ? &pc->gameObject() : nullptr;
}
engine::GameObject* FlowWorld::SniperGunObject() const {
    BaseGun* gun = SniperGun(gm_);
    return gun ? &gun->gameObject() : nullptr;
}
// Null without a player, a gun or a bullet on that gun.
engine::GameObject* FlowWorld::ShotBullet() const {
    BaseGun* gun = SniperGun(gm_);
    return gun ? gun->bulletObj.get() : nullptr;
}
void FlowWorld::ReadyLastShotBullet() {
    engine::GameObject* bullet = ShotBullet();
    // A missing bullet and a bullet without a NormalBullet component both end here quietly.
    if (NormalBullet* normal = bullet ? bullet->GetComponent<NormalBullet>() : nullptr)
        normal->BeginLastShot();
}

// Switches the whole top bar object, while ShowInfoUI below passes its request to the bar itself.
void FlowWorld::ShowTopBar(bool show) {
    if (UiTop* top = TopBar(gm_))
        top->gameObject().SetActive(show);
}
void FlowWorld::ShowInfoUI(bool show) {
    if (UiTop* top = TopBar(gm_))
        top->ShowInfoUI(show);
}
void FlowWorld::ShowDestroyButton(bool show) {
    if (UiTop* top = TopBar(gm_))
        top->ShowDestroyButton(show);
}
void FlowWorld::ResetAllDestroyButton() {
    if (UiTop* top = TopBar(gm_))
        top->ResetAllDestroyButton();
}
void FlowWorld::PlayAnimAllDestroyButton() {
    if (UiTop* top = TopBar(gm_))
        top->PlayAnimAllDestroyButton();
}
void FlowWorld::ShowSelectedDestroyButton(GunTypeName gunType) {
    if (UiTop* top = TopBar(gm_))
        top->ShowSelectedDestroyButton(gunType);
}
