/*
 * Declares the GameWorld implementation that GameManager owns. GameManager::Awake creates it and
 * calls PublishFor, after which code such as PetController reaches the world through
 * GameWorld::Current; GameManager::OnDestroy calls WithdrawSelf. Between the two, calls go through
 * the stored manager reference to whatever level is then current.
 */
#pragma once

#include "game/world/GameWorld.h"

class GameManager;

// The game manager's side of GameWorld: reads and writes go to the game manager, its current
// level manager, the player controller and the top bar, each present or not.
class FlowWorld final : public GameWorld {
public:
    explicit FlowWorld(GameManager& gm) : gm_(gm) {}
    void PublishFor(engine::Object* owner) { Publish(owner, this); }
    // Call this before the manager goes, since every answer is read through a reference to it.
    void WithdrawSelf() { Withdraw(this); }

    bool IsStartGame() const override;
    bool IsShowInterIngame() const override;
    void StopCountDown() override;
    ::PlayerDataManager* PlayerData() const override;
    ::Profile* Wallet() override;
    const ::DataLevel* Progress() const override;
    bool IsLevelLoading() const override;

    // Worth asking before relying on a zero count, which the getters below also return when no
    // level is loaded.
    bool HasLevel() const override;
    int DamageNormalBullet() const override;
    bool IsSlowMotion() const override;
    void SetSlowMotion(bool on) override;
    bool IsLastShot() const override;
    void SetLastShot(bool on) override;
    int EnemyAmount() const override;
    void SetEnemyAmount(int amount) override;
    int HostageAmount() const override;
    void SetHostageAmount(int amount) override;
    int HostageDeathLimit() const override;
    const std::vector<engine::Ref<BaseEnemy>>& Enemies() const override;
    const std::vector<engine::Ref<BaseHostage>>& Hostages() const override;
    void UpdateInfoUI(InfoType infoType) override;
    void EndGame(LevelResult result) override;

    engine::Camera* MainCamera() const override;
    ::CameraController* MainCameraController() const override;
    ::TimeController* SlowMotion() const override;
    void DoSlowMotion() override;
    engine::GameObject* PlayerObject() const override;
    engine::GameObject* SniperGunObject() const override;
    engine::GameObject* ShotBullet() const override;
    void ReadyLastShotBullet() override;

    void ShowTopBar(bool show) override;
    void ShowInfoUI(bool show) override;
    void ShowDestroyButton(bool show) override;
    void ResetAllDestroyButton() override;
    void PlayAnimAllDestroyButton() override;
    void ShowSelectedDestroyButton(GunTypeName gunType) override;

private:
    // Not owned, and a reference cannot be re-pointed: the manager has to outlive this object,
    // which it does by creating and keeping it.
    GameManager& gm_;
};
