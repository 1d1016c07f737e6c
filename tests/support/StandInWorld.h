/*
 * Stands in for the game world: getters read public fields, setters write them back, and requests
 * are counted or appended to lists. Publishing registers the object with the GameWorld base under
 * an owner, and the destructor withdraws it. A test fills the fields, lets the component under
 * test act, then reads the fields and records. Nothing is computed between them, so related values
 * agree only if the test keeps them so.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/data/PlayerDataManager.h"
#include "game/world/GameWorld.h"

// The running game as a combat or enemy component sees it, without the flow: what the game
// answers is a field a test sets, and what the component asked of the level, the top bar and
// the combat rig is recorded. The steps that belong to families above the one under test (the
// slow motion, the last shot's bullet) run through hooks a test may set.
class StandInWorld : public GameWorld {
public:
    // A world made this way is not published until PublishOver is called.
    StandInWorld() = default;
    explicit StandInWorld(engine::Object* owner) { PublishOver(owner); }
    ~StandInWorld() { Withdraw(this); }
    // A copy would sit at an address that was not published, and its destructor would still
    // withdraw it.
    StandInWorld(const StandInWorld&) = delete;
    StandInWorld& operator=(const StandInWorld&) = delete;

    // The world answers while `owner` lives.
    void PublishOver(engine::Object* owner) { Publish(owner, this); }

    // What the game answers.
    bool startGame = true;
    bool showInterIngame = false;
    bool levelLoading = false;
    bool slowMotion = false;
    bool lastShot = false;
    int damageNormalBullet = 30;
    // This count is separate from `enemies`: by default it says one while the list is empty, and
    // adding to the list does not change it.
    int enemyAmount = 1;
    int hostageAmount = 0;
    int hostageDeathLimit = 0;
    // This pointer and `wallet` are borrowed; the test keeps their targets alive while components
    // may ask for them.
    const DataLevel* progress = nullptr;
    engine::Ref<PlayerDataManager> playerData;
    Profile* wallet = nullptr;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<CameraController> cameraRig;
    engine::Ref<TimeController> timeController;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> gun;
    engine::Ref<engine::GameObject> shotBullet;
    // Enemies() and Hostages() return these vectors by reference, so changing one while a
    // component loops over it can invalidate that loop.
    std::vector<engine::Ref<BaseEnemy>> enemies;
    std::vector<engine::Ref<BaseHostage>> hostages;
    std::function<void()> onSlowMotion;
    std::function<void()> onReadyLastShotBullet;

    // What was asked.
    int countdownStops = 0;
    int readiedBullets = 0;
    int slowMotions = 0;
    std::vector<InfoType> infoUpdates;
    std::vector<LevelResult> endings;
    // Runs parallel to `endings`: element i is the value of `hostageAmount` when ending i was
    // asked for.
    std::vector<int> hostagesAtEnd; // the hostage count at each ending
    std::vector<bool> topBar;
    int InfoUpdates(InfoType type) const {
        int n = 0;
        // Each comparison adds 0 or 1, so a list holding types A, B, A gives 2 for A.
        for (InfoType t : infoUpdates)
            n += t == type;
        return n;
    }

    bool IsStartGame() const override { return startGame; }
    bool IsShowInterIngame() const override { return showInterIngame; }
    void StopCountDown() override { ++countdownStops; }
    ::PlayerDataManager* PlayerData() const override { return playerData.get(); }
    ::Profile* Wallet() override { return wallet; }
    const ::DataLevel* Progress() const override { return progress; }
    bool IsLevelLoading() const override { return levelLoading; }
    // There is no field for this answer: it stays true even while `levelLoading` is set.
    bool HasLevel() const override { return true; }
    int DamageNormalBullet() const override { return damageNormalBullet; }
    bool IsSlowMotion() const override { return slowMotion; }
    // This overwrites the test's own field, so only the last value can be read, not how often it
    // was set.
    void SetSlowMotion(bool on) override { slowMotion = on; }
    bool IsLastShot() const override { return lastShot; }
    void SetLastShot(bool on) override { lastShot = on; }
    int EnemyAmount() const override { return enemyAmount; }
    void SetEnemyAmount(int amount) override { enemyAmount = amount; }
    int HostageAmount() const override { return hostageAmount; }
    void SetHostageAmount(int amount) override { hostageAmount = amount; }
    int HostageDeathLimit() const override { return hostageDeathLimit; }
    const std::vector<engine::Ref<BaseEnemy>>& Enemies() const override { return enemies; }
    const std::vector<engine::Ref<BaseHostage>>& Hostages() const override { return hostages; }
    void UpdateInfoUI(InfoType infoType) override { infoUpdates.push_back(infoType); }
    void EndGame(LevelResult result) override {
        // Repeated endings are all kept, so a test can catch a component that ends the game twice.
        endings.push_back(result);
        hostagesAtEnd.push_back(hostageAmount);
    }
    engine::Camera* MainCamera() const override { return mainCamera.get(); }
    ::CameraController* MainCameraController() const override { return cameraRig.get(); }
    ::TimeController* SlowMotion() const override { return timeController.get(); }
    void DoSlowMotion() override {
        // The count rises before the hook runs, so the hook already sees this request.
        // `slowMotion` stays as it was unless the hook changes it.
        ++slowMotions;
        if (onSlowMotion)
            onSlowMotion();
    }
    engine::GameObject* PlayerObject() const override { return player.get(); }
    engine::GameObject* SniperGunObject() const override { return gun.get(); }
    engine::GameObject* ShotBullet() const override { return shotBullet.get(); }
    void ReadyLastShotBullet() override {
        ++readiedBullets;
        if (onReadyLastShotBullet)
            onReadyLastShotBullet();
    }
    // Keeps the whole history: the last element is the latest request, and an empty list means
    // nobody asked.
    void ShowTopBar(bool show) override { topBar.push_back(show); }
    // This call and the ones below leave no trace, so a test cannot assert on them here.
    void ShowInfoUI(bool) override {}
    void ShowDestroyButton(bool) override {}
    void ResetAllDestroyButton() override {}
    void PlayAnimAllDestroyButton() override {}
    void ShowSelectedDestroyButton(GunTypeName) override {}
};
