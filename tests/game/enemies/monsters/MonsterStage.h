#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/tween/TweenSubsystem.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/world/GameWorld.h"
#include "tests/game/enemies/monsters/MonsterWorld.h"

// The game as a monster sees it: flags and counters a test sets, and a record of what the
// monster asked of the level, the top bar and the combat rig.
class StageWorld final : public GameWorld {
public:
    explicit StageWorld(engine::Object* owner) { Publish(owner, this); }
    ~StageWorld() { Withdraw(this); }

    bool startGame = true;
    bool slowMotion = false;
    bool lastShot = false;
    int enemyAmount = 1;
    const DataLevel* progress = nullptr;
    ::PlayerDataManager* playerData = nullptr;
    Profile* wallet = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* gun = nullptr;

    int countdownStops = 0, killUpdates = 0, readiedBullets = 0, slowMotions = 0;
    std::vector<bool> topBar;
    std::vector<LevelResult> endings;

    bool IsStartGame() const override { return startGame; }
    bool IsShowInterIngame() const override { return false; }
    void StopCountDown() override { ++countdownStops; }
    ::PlayerDataManager* PlayerData() const override { return playerData; }
    ::Profile* Wallet() override { return wallet; }
    const ::DataLevel* Progress() const override { return progress; }
    bool HasLevel() const override { return true; }
    int DamageNormalBullet() const override { return 30; }
    bool IsSlowMotion() const override { return slowMotion; }
    void SetSlowMotion(bool on) override { slowMotion = on; }
    bool IsLastShot() const override { return lastShot; }
    void SetLastShot(bool on) override { lastShot = on; }
    int EnemyAmount() const override { return enemyAmount; }
    void SetEnemyAmount(int amount) override { enemyAmount = amount; }
    int HostageAmount() const override { return 0; }
    void SetHostageAmount(int) override {}
    int HostageDeathLimit() const override { return 0; }
    const std::vector<engine::Ref<BaseEnemy>>& Enemies() const override { return enemies_; }
    const std::vector<engine::Ref<BaseHostage>>& Hostages() const override { return hostages_; }
    void UpdateInfoUI(InfoType infoType) override { killUpdates += infoType == InfoType::KILL; }
    void EndGame(LevelResult result) override { endings.push_back(result); }
    engine::Camera* MainCamera() const override { return camera; }
    ::CameraController* MainCameraController() const override { return nullptr; }
    ::TimeController* SlowMotion() const override { return nullptr; }
    void DoSlowMotion() override { ++slowMotions; }
    engine::GameObject* PlayerObject() const override { return player; }
    engine::GameObject* SniperGunObject() const override { return gun; }
    engine::GameObject* ShotBullet() const override { return nullptr; }
    void ReadyLastShotBullet() override { ++readiedBullets; }
    void ShowTopBar(bool show) override { topBar.push_back(show); }
    void ShowInfoUI(bool) override {}
    void ShowDestroyButton(bool) override {}
    void ResetAllDestroyButton() override {}
    void PlayAnimAllDestroyButton() override {}
    void ShowSelectedDestroyButton(GunTypeName) override {}

private:
    std::vector<engine::Ref<BaseEnemy>> enemies_;
    std::vector<engine::Ref<BaseHostage>> hostages_;
};

// Monsters from the shipped templates on a 60 x 60 m walkable ground, with tweens, a fixed seed
// and the diagnostic log captured; the game is published as a StageWorld.
class MonsterStage : public ::testing::Test {
protected:
    MonsterStage() {
        engine::Random::InitState(7);
        engine::NavMeshBuildSource ground;
        ground.center = {0, -0.5f, 0};
        ground.halfExtents = {30, 0.5f, 30};
        std::string error;
        auto mesh = engine::NavMesh::Bake({ground}, engine::NavMeshBuildSettings{}, &error);
        EXPECT_NE(mesh, nullptr) << error;
        world.navigation.SetNavMesh(std::move(mesh));
        engine::Debug::SetSink([this](int level, std::string_view message) {
            log.emplace_back(message);
            if (level == engine::Debug::LevelError)
                world.errors.emplace_back(message);
        });
        owner = engine::GameObject::Create("Game");
        player = engine::GameObject::Create("Player");
        gun = engine::GameObject::Create("SniperGun");
        game = std::make_unique<StageWorld>(owner);
        game->player = player;
        game->gun = gun;
    }
    ~MonsterStage() override {
        EXPECT_TRUE(world.errors.empty()) << world.errors.front();
        game.reset();
        tweens.reset();
    }

    // A monster as the level makes it, its scene start done.
    template <class T = BaseEnemy> T* Make(const std::string& cls, const engine::Vector3& at = {}) {
        engine::GameObject* go = world.Spawn(cls, at);
        EXPECT_NE(go, nullptr) << cls;
        T* monster = go ? dynamic_cast<T*>(go->GetComponent<BaseEnemy>()) : nullptr;
        EXPECT_NE(monster, nullptr) << cls;
        return monster;
    }
    // A node whose children are the given points.
    engine::Transform* Points(const std::vector<engine::Vector3>& points) {
        engine::GameObject* node = engine::GameObject::Create("Points");
        for (const engine::Vector3& p : points)
            engine::GameObject::Create("Point", &node->transform())->transform().SetPosition(p);
        return &node->transform();
    }
    void Seconds(float seconds) { world.Tick(static_cast<int>(seconds * 60 + 0.5f)); }
    bool Logged(std::string_view line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    int Count(std::string_view line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    MonsterWorld world;
    std::unique_ptr<engine::TweenSubsystem> tweens = std::make_unique<engine::TweenSubsystem>(world.engine);
    std::vector<std::string> log;
    engine::GameObject* owner = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* gun = nullptr;
    std::unique_ptr<StageWorld> game;
};
