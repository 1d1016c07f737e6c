#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/data/LevelEnums.h"
#include "game/flow/LevelTimeLimit.h"

class BaseEnemy;
class BaseHostage;
class DataMapTranform;
class GameManager;

// One per level scene: sets the level up (time limit, camera, skybox, the Halloween dressing
// and, from level 21 on, a generated population), hands itself to the game manager, counts
// monsters and hostages, and decides the level exactly once.
class LevelManager : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LevelManager>& f);

    engine::Vector3 mapCenter{0, 0, 0};
    float mapSize = 48.62f;
    SkyboxTopic skyboxTopic = SkyboxTopic::CrowdCity;
    TypeEnemyIcon newtypeEnemyIcon = TypeEnemyIcon::Fuzzo;
    // Spawn layouts, indexed by skyboxTopic.
    std::vector<engine::Ref<DataMapTranform>> dataMapTranforms;

    std::vector<engine::Ref<BaseEnemy>> EnenmyInLevelList;
    std::vector<engine::Ref<BaseHostage>> HostageInLevelList;
    // What generation draws from.
    std::vector<engine::AssetRef<engine::Prefab>> EnemyData;
    std::vector<engine::AssetRef<engine::Prefab>> HostageData;
    std::vector<engine::AssetRef<engine::Prefab>> BuildingData;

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
    // Halloween dressing, inactive unless the theme applies.
    engine::Ref<engine::GameObject> pumpkins;
    engine::Ref<engine::GameObject> bats;

    void Start() override { SetUpLevel(); }
    void OnDestroy() override;

    // The start-up; overridable like StartLevel.
    virtual void SetUpLevel();
    virtual void StartLevel();
    void EndGame(LevelResult levelResult);
    void Revive();
    void UpdateInfoUI(InfoType infoType);
    void ShowEnemyPopup();

    void LoadSkyboxFollowLevelTopic(SkyboxTopic topic);
    void RandomHalloweenTheme();
    void ChangeThemeToHalloween();
    // Draws the population of a generated normal level; the monsters it draws count in the time
    // limit decided after it.
    void GenerateMap();
    void GenerateBonusMap();
    // Places up to `amount` copies of random templates on distinct nodes of the list and sets
    // monsters and hostages up; returns how many were placed (fewer only when the layout or
    // the templates are short, which is reported as a content error).
    int GenerateObject(int amount, const std::vector<engine::AssetRef<engine::Prefab>>& objectData,
                       const std::vector<engine::Ref<engine::Transform>>& objectTranformData,
                       GenType genType);

    LevelResult CheckGameResult() const { return Result; }
    void ResetLevelState() { Result = LevelResult::NotDecided; }
    void SetUpLevelEnvironment() { Result = LevelResult::NotDecided; }
    void LoadAgainMap() {}
    engine::GameObject* Player() const { return nullptr; }

    // The time limit decided at start-up, with what it hands on to the next level.
    const LevelTimeLimit& TimeLimitDecision() const { return timeLimit_; }
    int enemyDefaultAmount() const { return _enemyDefaultAmount; }
    int hostageDefaultAmount() const { return _hostageDefaultAmount; }
    bool isDecided() const { return _endGame; }
    // The layout of the authored theme, or null (with an error logged) when there is none.
    DataMapTranform* CurrentLayout() const;

    static constexpr float kWarningAlphaLow = 0.7f;
    static constexpr float kWarningAlphaHigh = 1.0f;
    static constexpr float kWarningStep = 0.3f;
    static constexpr int kWarningLoops = 6;

private:
    void DecideTimeLimit(GameManager& gm);
    // False when the copy has no component to set up (it is then not counted).
    bool SetUpEnemy(engine::GameObject& copy, int templateIndex, const DataMapTranform* layout,
                    std::vector<int>& freeDestinations);
    bool SetUpHostage(engine::GameObject& copy, const DataMapTranform* layout);

    bool _endGame = false;
    int _enemyDefaultAmount = 0;
    int _hostageDefaultAmount = 0;
    int drawnMonsters_ = 0; // drawn by GenerateMap, before a short layout places fewer
    LevelTimeLimit timeLimit_;
    float warningAlpha_ = kWarningAlphaLow;
    engine::Tween warningTween_;
};
