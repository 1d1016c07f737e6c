#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/data/GunTypeName.h"
#include "game/data/LevelEnums.h"

namespace engine {
class Camera;
class GameObject;
class Object;
} // namespace engine
class BaseEnemy;
class BaseHostage;
class CameraController;
class DataLevel;
class PlayerDataManager;
class Profile;
class TimeController;

// What the combat and enemy families reach of the running game: the game manager's flags and
// countdown, the current level's counters and lists, and the pieces of the combat rig that sit
// above them (the gun in the player's hands, its bullet, the top bar). The game manager
// publishes itself; without a game (or without a level) the calls answer defaults and do
// nothing, so a family's component stays usable alone in a test scene.
class GameWorld {
public:
    static GameWorld* Current() { return owner_ ? world_ : nullptr; }

    // The game manager.
    virtual bool IsStartGame() const = 0;
    virtual bool IsShowInterIngame() const = 0;
    virtual void StopCountDown() = 0;
    virtual ::PlayerDataManager* PlayerData() const = 0;
    virtual ::Profile* Wallet() = 0;
    virtual const ::DataLevel* Progress() const = 0;
    // A level is being loaded or unloaded.
    virtual bool IsLevelLoading() const = 0;

    // The current level.
    virtual bool HasLevel() const = 0;
    virtual int DamageNormalBullet() const = 0;
    virtual bool IsSlowMotion() const = 0;
    virtual void SetSlowMotion(bool on) = 0;
    virtual bool IsLastShot() const = 0;
    virtual void SetLastShot(bool on) = 0;
    virtual int EnemyAmount() const = 0;
    virtual void SetEnemyAmount(int amount) = 0;
    virtual int HostageAmount() const = 0;
    virtual void SetHostageAmount(int amount) = 0;
    virtual int HostageDeathLimit() const = 0;
    virtual const std::vector<engine::Ref<BaseEnemy>>& Enemies() const = 0;
    virtual const std::vector<engine::Ref<BaseHostage>>& Hostages() const = 0;
    virtual void UpdateInfoUI(InfoType infoType) = 0;
    virtual void EndGame(LevelResult result) = 0;

    // The combat rig of the game scene.
    virtual engine::Camera* MainCamera() const = 0;
    virtual ::CameraController* MainCameraController() const = 0;
    virtual ::TimeController* SlowMotion() const = 0;
    // The last shot's slow motion: the time controller's object shown and its slow motion begun.
    virtual void DoSlowMotion() = 0;
    virtual engine::GameObject* PlayerObject() const = 0;
    // The gun in the player's hands and the bullet of its last shot (null when there is none).
    virtual engine::GameObject* SniperGunObject() const = 0;
    virtual engine::GameObject* ShotBullet() const = 0;
    // The last shot's bullet steps that belong to the bullet: on the last-shot layer, its model
    // and its camera rig shown, its volume made a trigger.
    virtual void ReadyLastShotBullet() = 0;

    // The top bar.
    virtual void ShowTopBar(bool show) = 0;
    virtual void ShowInfoUI(bool show) = 0;
    virtual void ShowDestroyButton(bool show) = 0;
    virtual void ResetAllDestroyButton() = 0;
    virtual void PlayAnimAllDestroyButton() = 0;
    virtual void ShowSelectedDestroyButton(GunTypeName gunType) = 0;

protected:
    GameWorld() = default;
    ~GameWorld() = default;
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // The owner's handle guards against a world that outlived its scene object.
    static void Publish(engine::Object* owner, GameWorld* world);
    static void Withdraw(const GameWorld* world);

private:
    inline static engine::Ref<engine::Object> owner_;
    inline static GameWorld* world_ = nullptr;
};
