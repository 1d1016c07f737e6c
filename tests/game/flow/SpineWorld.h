/*
 * Builds a headless game in code and lets a test drive it frame by frame. The constructor opens
 * the preferences, creates the engine and tweens, registers a scene builder and loads scene 0;
 * level scenes go through the same builder whenever the game asks for them. Tests then call
 * StepUntilLobby, start a level through the GameManager, end it with WinLevel or LoseLevel, and
 * load the next. Nothing advances between calls, since time moves only through Step. Accessors
 * look the manager and level up afresh, because a level load replaces them.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/tween/TweenSubsystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/combat/cameras/CameraController.h"
#include "game/combat/player/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadingStartManager.h"
#include "game/flow/states/GameFSM.h"
#include "game/ui/UiController.h"
#include "tests/support/TempDir.h"

// The game spine on a real engine and a real preference store, with the game scene and the
// level scenes built in code: scene 0 is the game scene, 1-2 bonus, 3 tutorial, then
// `normalLevels` normal levels, each holding a LevelManager.
class SpineWorld {
public:
    // The constructor keeps a copy, so later changes to the caller's object have no effect.
    struct Options {
        int normalLevels = 30;
        uint32_t seed = 1234;
        int enemies = 3;
        int hostages = 5;
        // The start-up overlay's visible cover, which takes every touch for its first seconds.
        bool startUpCover = false;
        // Further content for the game scene (under its dormant managers root) and for each
        // level scene (its manager is set up, not yet started).
        std::function<void(engine::GameObject& managers, UiController& ui)> extendGameScene = nullptr;
        // Called on every level load, not once, so whatever it captures must outlive the
        // SpineWorld.
        std::function<void(engine::Scene& scene, LevelManager& level)> extendLevelScene = nullptr;
        // Normal level numbers whose scenes fail to build, as a damaged scene file would.
        std::vector<int> brokenLevels = {};
    };

    explicit SpineWorld(Options options, const std::filesystem::path& dataDir) : options_(options) {
        std::string notice;
        auto prefs = engine::Prefs::Open(dataDir / "prefs.db", &notice);
        app_ = std::make_unique<engine::ApplicationContext>(std::move(prefs),
                                                            engine::AppPaths{dataDir, dataDir, dataDir});
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{options.seed});
        tweens_ = std::make_unique<engine::TweenSubsystem>(*engine_);
        // The position in this list is the build index, so four fixed entries put Level1 at index
        // 4 and Level30 at 33. BuildLevelScene depends on the bonus scenes being 1 and 2.
        std::vector<engine::BuildEntry> build{
            {"Game", "game"}, {"Bonus1", "b1"}, {"Bonus2", "b2"}, {"Tutorial", "t"}};
        for (int i = 1; i <= options.normalLevels; ++i)
            build.push_back({"Level" + std::to_string(i), "level"});
        auto& scenes = engine_->scenes();
        scenes.SetBuildList(build);
        // The builder outlives the constructor, so it reads the options_ member and not the
        // parameter, which is gone by the time later levels load.
        scenes.SetSceneBuilder(
            [this](engine::Scene& scene, const engine::BuildEntry& entry, std::string& error) {
                // Matched by scene name, so a broken level 5 means "Level5" at build index 8. The
                // bonus and tutorial scenes can't be broken this way.
                for (int broken : options_.brokenLevels)
                    if (entry.name == "Level" + std::to_string(broken)) {
                        error = "'" + entry.name + "' is not valid JSON";
                        return false;
                    }
                if (entry.path == "game")
                    BuildGameScene(scene);
                else
                    BuildLevelScene(scene);
                return true;
            });
        std::string error;
        // Builds the game scene at once. On failure the constructor throws, the destructor body
        // doesn't run, and the members are destroyed in reverse order of declaration.
        engine::Scene* game = scenes.LoadScene(0, &error);
        if (!game)
            throw std::runtime_error(error);
    }

    // The tween subsystem was built on the engine, so it goes first. The application context,
    // which owns the preferences, goes last so that objects torn down with the engine can still
    // reach it.
    ~SpineWorld() {
        tweens_.reset();
        engine_.reset();
        app_.reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine_->Tick(engine::Engine::kHeadlessDelta);
    }
    // Counts 60 ticks to a second and rounds to the nearest: 0.6 seconds is 36 + 0.5, cut to 36
    // ticks.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Ticks until the level has loaded and the lobby is up (or a frame budget runs out).
    bool StepUntilLobby(int maxFrames = 30) {
        for (int i = 0; i < maxFrames; ++i) {
            // Ticks before checking, so even a world that is already in the lobby moves on one
            // frame. State id 0 is taken as the lobby.
            Step();
            if (gm() && !gm()->IsLevelLoading() && gm()->CurrentLevelManager() && stateId() == 0)
                return true;
        }
        return false;
    }

    // The manager is a global instance, so two SpineWorlds alive together could not be told apart
    // here.
    GameManager* gm() const { return GameManager::Instance(); }
    LevelManager* level() const { return gm() ? gm()->CurrentLevelManager() : nullptr; }
    // Unlike level() and stateId(), this does not check for a missing manager; call it only while
    // one exists.
    PlayerDataManager& data() const { return *gm()->playerDataManager; }
    engine::Prefs& prefs() const { return app_->prefs(); }
    engine::Engine& engine() { return *engine_; }
    int stateId() const { return gm() ? gm()->GameStateController().CurrentStateId() : -1; }
    // Text 0 is the timer because BuildGameScene adds "Timer" first.
    std::string timerText() const { return uiTop_ ? uiTop_->InfoText(0) : std::string(); }
    UiController* ui() const { return uiController_.get(); }
    PlayerController* player() const { return player_.get(); }
    LoadingStartManager* loadingStart() const { return loadingStart_.get(); }

    // Wins the running level: decided at once, the end-game state follows 0.5 s later.
    void WinLevel() {
        // Needs a current level, since the pointer is not checked. The wait of 36 ticks leaves six
        // to spare over the half second, so the end state has been entered on return.
        level()->EndGame(LevelResult::Win);
        StepSeconds(0.6);
    }
    void LoseLevel() {
        level()->EndGame(LevelResult::Lose);
        StepSeconds(0.6);
    }
    // From the lobby: play, win, load the next level and wait for its lobby.
    bool PlayAndWin() {
        gm()->StartCurrentLevel();
        // One tick lets the started level run a frame before it is ended.
        Step();
        WinLevel();
        gm()->LoadLevel();
        return StepUntilLobby();
    }

private:
    // Everything is created under a dormant root that is activated in the last line, so the
    // references between managers, screens and player are filled in by then. Anything new that
    // they need has to be added before that line.
    void BuildGameScene(engine::Scene& scene) {
        using engine::GameObject;
        GameObject* root = GameObject::CreateDormant("Managers", nullptr, &scene);
        auto* data = root->AddComponent<PlayerDataManager>();
        GameObject* uiRoot = GameObject::Create("UI", &root->transform());
        uiController_ = uiRoot->AddComponent<UiController>();
        GameObject* top = GameObject::Create("UiTop", &uiRoot->transform());
        uiTop_ = top->AddComponent<UiTop>();
        // The order fixes the indices of InfoUITexts: timer 0, kills 1, casualties 2.
        for (const char* name : {"Timer", "Kills", "Casualties"}) {
            GameObject* t = GameObject::Create(name, &top->transform());
            uiTop_->InfoUITexts.emplace_back(t->AddComponent<engine::Text>());
        }
        // The groups the game states switch, as bare objects.
        uiTop_->infoUI = GameObject::Create("Info", &top->transform());
        uiTop_->timeUI = GameObject::Create("Time", &top->transform());
        uiTop_->tutUI = GameObject::Create("Tut", &top->transform());
        GameObject* coins = GameObject::Create("Coin", &top->transform());
        uiTop_->txtGold = GameObject::Create("Text", &coins->transform())->AddComponent<engine::Text>();
        GameObject* lobby = GameObject::Create("UiMainLobby", &uiRoot->transform());
        uiController_->UiMainLobby = lobby->AddComponent<UiMainLobby>();
        // The second argument is a typed null pointer that only tells the lambda which component
        // to add; its value is never read. The object is switched off before the component is
        // added, so the screen starts hidden.
        auto screen = [&](const char* name, auto* type) {
            using T = std::remove_pointer_t<decltype(type)>;
            GameObject* go = GameObject::Create(name, &uiRoot->transform());
            go->SetActive(false);
            return go->AddComponent<T>();
        };
        uiController_->UiWin = screen("UiWin", static_cast<UiWin*>(nullptr));
        uiController_->UiLose = screen("UiLose", static_cast<UiLose*>(nullptr));
        uiController_->InGameRewardPopup = screen("InGameRewardPopup", static_cast<UIInGameReward*>(nullptr));
        uiController_->DestroyGunRewardPopup =
            screen("DestroyGunRewardPopup", static_cast<DestroyGunRewardPopup*>(nullptr));
        GameObject* loading = GameObject::Create("Loading", &uiRoot->transform());
        uiController_->Loading = loading;
        uiController_->UiTop = uiTop_;
        GameObject::Create("Movement", &uiRoot->transform());
        GameObject* overlay = GameObject::Create("LoadingStart", &uiRoot->transform());
        loadingStart_ = overlay->AddComponent<LoadingStartManager>();
        // Without the option, group and imgLoading stay unset and the overlay has nothing that
        // could cover the screen.
        if (options_.startUpCover) {
            GameObject* veil = GameObject::Create("Overlay", &overlay->transform());
            loadingStart_->group = veil->AddComponent<engine::CanvasGroup>();
            loadingStart_->imgLoading = veil->AddComponent<engine::Image>();
        }
        GameObject* cam = GameObject::Create("MainCamera", &root->transform());
        auto* camera = cam->AddComponent<CameraController>();
        GameObject* playerGo = GameObject::Create("Player", &root->transform());
        player_ = playerGo->AddComponent<PlayerController>();
        auto* gm = root->AddComponent<GameManager>();
        gm->playerDataManager = data;
        gm->uiController = uiController_.get();
        gm->mainCamera = camera;
        gm->playerControllerRef = player_.get();
        // Runs after the GameManager is wired and before activation, so the hook can look up the
        // managers on the root and add to them.
        if (options_.extendGameScene)
            options_.extendGameScene(*root, *uiController_);
        root->SetActiveAfterLoad(true);
    }

    // Same pattern as the game scene: fill the manager while dormant, then activate. The hook
    // comes after the defaults, so it can override the counts or the bonus flag.
    void BuildLevelScene(engine::Scene& scene) {
        engine::GameObject* root = engine::GameObject::CreateDormant("LevelManager", nullptr, &scene);
        auto* lm = root->AddComponent<LevelManager>();
        lm->EnemyAmount = options_.enemies;
        lm->HostageAmount = options_.hostages;
        lm->IsBonusLevel = scene.buildIndex() == 1 || scene.buildIndex() == 2;
        if (options_.extendLevelScene)
            options_.extendLevelScene(scene, *lm);
        root->SetActiveAfterLoad(true);
    }

    Options options_;
    // Keep this order: if the constructor throws, members are destroyed from the last to the
    // first, which gives the same tweens, engine, context sequence as the destructor.
    std::unique_ptr<engine::ApplicationContext> app_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::TweenSubsystem> tweens_;
    engine::Ref<UiController> uiController_;
    engine::Ref<UiTop> uiTop_;
    engine::Ref<PlayerController> player_;
    engine::Ref<LoadingStartManager> loadingStart_;
};
