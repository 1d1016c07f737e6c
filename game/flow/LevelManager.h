#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/flow/LevelEnums.h"

class BaseEnemy;
class BaseHostage;

// One per level scene: sets the level up, hands itself to the game manager, counts monsters
// and hostages, and decides the level exactly once. Population, themes and the warning popup
// join with the level content.
class LevelManager : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LevelManager>& f);
    engine::Vector3 mapCenter{0, 0, 0};
    float mapSize = 48.62f;
    SkyboxTopic skyboxTopic = SkyboxTopic::CrowdCity;

    std::vector<engine::Ref<BaseEnemy>> EnenmyInLevelList;
    std::vector<engine::Ref<BaseHostage>> HostageInLevelList;

    LevelResult Result = LevelResult::NotDecided;
    bool IsLastShot = false;
    bool IsSlowMotion = false;
    bool IsBonusLevel = false;
    int TimeLimit = 0;
    int HostageDeathLimit = 0;
    int EnemyAmount = 0;
    int HostageAmount = 0;
    int DamageNormalBullet = 0;
    bool IsShowWarning = false;
    int PumpkinScore = 0;

    void Start() override { SetUpLevel(); }

    // The start-up; overridable like StartLevel.
    virtual void SetUpLevel();
    virtual void StartLevel();
    void EndGame(LevelResult levelResult);
    void Revive();
    void UpdateInfoUI(InfoType infoType);
    void ShowEnemyPopup() {}
    // Marks the Halloween theme on the game manager; the skybox itself comes from the template
    // store with the level content.
    void LoadSkyboxFollowLevelTopic(SkyboxTopic topic);

    LevelResult CheckGameResult() const { return Result; }
    void ResetLevelState() { Result = LevelResult::NotDecided; }
    void SetUpLevelEnvironment() { Result = LevelResult::NotDecided; }
    void LoadAgainMap() {}
    engine::GameObject* Player() const { return nullptr; }

    int enemyDefaultAmount() const { return _enemyDefaultAmount; }
    int hostageDefaultAmount() const { return _hostageDefaultAmount; }
    bool isDecided() const { return _endGame; }

private:
    bool _endGame = false;
    int _enemyDefaultAmount = 0;
    int _hostageDefaultAmount = 0;
};
