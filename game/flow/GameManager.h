#pragma once

#include "engine/content/FieldsFwd.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/DataLevel.h"
#include "game/data/LevelEnums.h"
#include "game/data/Profile.h"
#include "game/ui/GameFlowApi.h"

namespace engine {
class Scene;
}
class BulletCameraController;
class FlowWorld;
class CameraController;
class GameFSM;
class HouseSystem;
class LevelManager;
class PlayerController;
class PlayerDataManager;
class SkinCharacterController;
class TimeController;
class UiController;

// Holds the game together: the state machine, the wallet and the progression record; picks,
// loads and advances levels; runs the countdown; pauses and resumes play.
class GameManager : public engine::Behaviour, public GameFlowApi {
public:
    static void Describe(engine::Fields<GameManager>& f);
    GameManager();
    ~GameManager() override;

    // Null before Awake and again after OnDestroy, so callers have to check it.
    static GameManager* Instance() { return instance_.get(); }

    // Set in the editor.
    engine::Ref<::UiController> uiController;
    engine::Ref<::TimeController> timeController;
    engine::Ref<CameraController> mainCamera;
    engine::Ref<BulletCameraController> bulletCamera;
    engine::Ref<::PlayerDataManager> playerDataManager;
    // Entries are used in turn as the count to the next bonus level; the last one repeats.
    std::vector<int> bonusStepInterstitial{5};
    // The three start values are build indices, while loopLevelMin is a level number: level 21
    // with a start of 4 is scene 24.
    int bonusStartIndex = 1;
    int tutorialStartIndex = 3;
    int levelStartIndex = 4;
    int loopLevelMin = 21;
    std::vector<int> loopExceptionLevels;
    engine::Ref<::PlayerController> playerControllerRef;
    engine::Ref<::SkinCharacterController> skinCharacterController;
    engine::Ref<::HouseSystem> houseSystem;

    // Run-time state.
    bool IsStartGame = false;
    bool IsLobbyState = false;
    bool IsReplay = false;
    bool IsShowInterIngame = false;
    bool IsHalloweenTheme = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Losing focus stops time where the desktop settings say so; coming back lets it run on.
    void OnApplicationFocus(bool focused) override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void LoadLevel() override;
    int GetCurrentLevelBuildIndex(::DataLevel& dataLevel);
    void IncreaseLevel(::DataLevel& dataLevel);
    int GetNextNormalLevel();
    void OnLevelFinishedLoading(LevelManager* levelManager);

    void StartCountDown();
    void StopCountDown();
    void UpdateCountDownUI(int remainTime);

    void StartCurrentLevel() override;
    void EndCurrentLevel(LevelResult result);
    void DelayedEndgame(LevelResult result);
    void Revive() override;
    void ReplayLevel() override;

    void Pause() override;
    void Resume() override;
    void ResumeInterInGame() override;

    void ShowInterAds(const std::string& placement);
    void ShowInterAdsEndGame(const std::string& placement) override;
    void LoadBannerAds();
    void LoopRandomScene() {}
    // Lobby step: every parked or live pooled copy goes back and the pool is emptied.
    void ReturnPooledObjects();

    ::UiController* UiController() const override { return uiController.get(); }
    bool InLobby() const override { return IsLobbyState; }
    ::PlayerDataManager* PlayerDataManager() const override { return playerDataManager.get(); }
    CameraController* MainCamera() const { return mainCamera.get(); }
    BulletCameraController* BulletCamera() const { return bulletCamera.get(); }
    ::TimeController* TimeController() const { return timeController.get(); }
    ::PlayerController* PlayerController() const override { return playerControllerRef.get(); }
    LevelManager* CurrentLevelManager() const { return currentLevelManager.get(); }
    bool IsLevelManagerLoaded() const override { return static_cast<bool>(currentLevelManager); }
    ::HouseSystem* House() const override { return houseSystem.get(); }
    ::Profile& Profile() override { return *profile_; }
    void SetReplay(bool replay) override { IsReplay = replay; }
    void HideSlowMotion() override;
    GameFSM& GameStateController() { return *fsm_; }
    ::DataLevel& DataLevel() override { return *dataLevel_; }
    bool IsLevelLoading() const { return isLevelLoading_; }
    int CurrentLevel() const { return dataLevel_->level; }
    int remainTime() const { return _remainTime; }
    bool isCountingDown() const { return static_cast<bool>(countDownHandle_); }
    // The seconds the timer shows now (the level's limit before play starts).
    int displayedTime() const { return displayedTime_; }
    int isFirst = 0;

private:
    bool pausedByFocus_ = false;
    float timeScaleBeforeFocus_ = 1.0f;

    engine::Routine CountDownToOver();
    engine::Routine DelayedEndgameRoutine(LevelResult result);
    void SetJoystickEnabled(bool enabled);
    void UnloadLevelScene(engine::Scene* scene);
    void RepairLevelRecord(::DataLevel& dataLevel);
    void OnLevelSceneFailed(int buildIndex, const std::string& error);
    bool IsBrokenScene(int buildIndex) const;

    inline static engine::Ref<GameManager> instance_;
    std::unique_ptr<GameFSM> fsm_;
    std::unique_ptr<FlowWorld> world_; // what the combat and enemy families reach
    std::unique_ptr<::Profile> profile_;
    ::DataLevel* dataLevel_ = nullptr;
    ::DataLevel bootRecord_; // stands in until the data manager is known
    engine::Ref<LevelManager> currentLevelManager;
    std::vector<int> loopLevels;
    engine::RoutineHandle countDownHandle_;
    int _remainTime = 0;
    int displayedTime_ = 0;
    bool isLevelLoading_ = false;
    int levelLoadTicket_ = 0; // the latest LoadLevel; an earlier load still arriving is dropped
    std::vector<engine::Scene*> unloadingScenes_;
    std::vector<int> brokenScenes_; // level scenes that failed to build in this run
};
