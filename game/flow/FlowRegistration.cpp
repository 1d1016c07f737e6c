#include "game/flow/FlowRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/combat/cameras/BulletCameraController.h"
#include "game/combat/cameras/CameraController.h"
#include "game/combat/cameras/TimeController.h"
#include "game/combat/player/PlayerController.h"
#include "game/data/LevelEnumNames.h"
#include "game/data/PlayerDataManager.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadingStartManager.h"
#include "game/flow/level/DataMapTranform.h"
#include "game/flow/level/PopupPulseAnimation.h"
#include "game/house/HouseSystem.h"
#include "game/shop/SkinCharacterController.h"
#include "game/ui/UiController.h"

void GameManager::Describe(engine::Fields<GameManager>& f) {
    f.Field("uiController", &GameManager::uiController);
    f.Field("timeController", &GameManager::timeController);
    f.Field("mainCamera", &GameManager::mainCamera);
    f.Field("bulletCamera", &GameManager::bulletCamera);
    f.Field("playerDataManager", &GameManager::playerDataManager);
    f.Field("bonusStepInterstitial", &GameManager::bonusStepInterstitial);
    f.Field("bonusStartIndex", &GameManager::bonusStartIndex);
    f.Field("tutorialStartIndex", &GameManager::tutorialStartIndex);
    f.Field("levelStartIndex", &GameManager::levelStartIndex);
    f.Field("loopLevelMin", &GameManager::loopLevelMin);
    f.Field("loopExceptionLevels", &GameManager::loopExceptionLevels);
    f.Field("PlayerController", &GameManager::playerControllerRef);
    f.Field("SkinCharacterController", &GameManager::skinCharacterController);
    f.Field("HouseSystem", &GameManager::houseSystem);
    // Run-time flags, readable (and settable) by the automation driver.
    f.Field("IsStartGame", &GameManager::IsStartGame);
    f.Field("IsLobbyState", &GameManager::IsLobbyState);
    f.Field("IsReplay", &GameManager::IsReplay);
    f.Field("IsShowInterIngame", &GameManager::IsShowInterIngame);
    f.Field("IsHalloweenTheme", &GameManager::IsHalloweenTheme);
}

void LevelManager::Describe(engine::Fields<LevelManager>& f) {
    f.Field("mapCenter", &LevelManager::mapCenter);
    f.Field("mapSize", &LevelManager::mapSize);
    f.Field("skyboxTopic", &LevelManager::skyboxTopic);
    f.Field("newtypeEnemyIcon", &LevelManager::newtypeEnemyIcon);
    f.Field("dataMapTranforms", &LevelManager::dataMapTranforms);
    f.Field("EnenmyInLevelList", &LevelManager::EnenmyInLevelList);
    f.Field("HostageInLevelList", &LevelManager::HostageInLevelList);
    f.Field("EnemyData", &LevelManager::EnemyData);
    f.Field("HostageData", &LevelManager::HostageData);
    f.Field("BuildingData", &LevelManager::BuildingData);
    f.Field("Result", &LevelManager::Result);
    f.Field("IsLastShot", &LevelManager::IsLastShot);
    f.Field("IsSlowMotion", &LevelManager::IsSlowMotion);
    f.Field("IsBonusLevel", &LevelManager::IsBonusLevel);
    f.Field("TimeLimit", &LevelManager::TimeLimit);
    f.Field("HostageDeathLimit", &LevelManager::HostageDeathLimit);
    f.Field("EnemyAmount", &LevelManager::EnemyAmount);
    f.Field("HostageAmount", &LevelManager::HostageAmount);
    f.Field("DamageNormalBullet", &LevelManager::DamageNormalBullet);
    f.Field("IsShowWarning", &LevelManager::IsShowWarning);
    f.Field("PumpkinScore", &LevelManager::PumpkinScore);
    f.Field("pumpkins", &LevelManager::pumpkins);
    f.Field("bats", &LevelManager::bats);
}

void RegisterFlowComponents(engine::ComponentRegistry& r) {
    r.Register<GameManager>("GameManager");
    r.Register<LevelManager>("LevelManager");
    r.Register<LoadingStartManager>("LoadingStartManager");
    r.Register<DataMapTranform>("DataMapTranform");
    r.Register<PopupPulseAnimation>("PopupPulseAnimation");
}
