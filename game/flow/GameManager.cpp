/*
 * Runs the game's outer flow: which level is loaded, which state the game is in, the countdown,
 * pausing and progress. Awake builds the state machine, profile and world view, and Start begins
 * the first LoadLevel. LoadLevel turns the saved record into a scene number;
 * OnLevelFinishedLoading stores the level manager and enters the lobby, StartCurrentLevel enters
 * play, and EndCurrentLevel closes it and moves the record on after a win. These steps share the
 * record behind DataLevel(), the current level manager and the loading flag.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/audio/SoundManager.h"
#include "game/combat/cameras/BulletCameraController.h"
#include "game/combat/cameras/CameraController.h"
#include "game/combat/cameras/TimeController.h"
#include "game/combat/player/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/keys/ProgressKeys.h"
#include "game/flow/FlowWorld.h"
#include "game/flow/LevelManager.h"
#include "game/flow/pool/PrefabStorage.h"
#include "game/flow/pool/SimplePool.h"
#include "game/flow/states/GameFSM.h"
#include "game/house/HouseSystem.h"
#include "game/shop/SkinCharacterController.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UiController.h"
#include "services/ads/AdManager.h"
#include "services/ads/Placements.h"
#include "services/analytics/Analytics.h"

using engine::Debug;
using engine::SceneManager;
using VantorTeam::Sdk::Services::Ads::AdManager;
namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;

// The record pointer starts on an in-memory record, so DataLevel() has something to refer to
// before Awake and in a game without a PlayerDataManager.
GameManager::GameManager() : dataLevel_(&bootRecord_) {}
// Defaulted here, where FlowWorld and GameFSM are complete types, as the owning pointers need in
// order to delete them.
GameManager::~GameManager() = default;

void GameManager::Awake() {
    instance_ = this;
    Publish(this, this);
    world_ = std::make_unique<FlowWorld>(*this);
    world_->PublishFor(this);
    fsm_ = std::make_unique<GameFSM>(this);
    profile_ = std::make_unique<::Profile>(playerDataManager.get());
    Debug::SetLogEnabled(false);
    if (playerDataManager)
        dataLevel_ = &playerDataManager->GetDataLevel();
    else
        Debug::EngineError("GameManager has no PlayerDataManager; progress will not be saved");
}

void GameManager::Start() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->halloweenTheme = [] {
            // Looks the manager up on each call and captures nothing, so the sound manager may
            // keep this function after the manager is gone.
            const GameManager* gm = GameManager::Instance();
            return gm && gm->IsHalloweenTheme;
        };
    if (PrefabStorage* store = PrefabStorage::Instance(); store && skinCharacterController)
        skinCharacterController->SetTemplates(
            {store->Weapons, store->Bullets, store->DefaultWeapon, store->DefaultBullet});
    AdManager::Instance().Init();
    LoadBannerAds();
    LoadLevel();
    if (uiController)
        uiController->Init();
    if (mainCamera)
        mainCamera->Init();
    if (uiController && uiController->UiMainLobby && uiController->UiMainLobby->IsShowGift(600.0f))
        uiController->OpenOfflineReward();
    // The notices and saved settings come from the application context, so this whole part is
    // skipped without one.
    if (engine::Application::HasContext()) {
        // One dialog for everything the player must know about their saves.
        std::string told;
        for (const std::string& notice : engine::Application::TakePlayerNotices())
            told += (told.empty() ? "" : "\n") + notice;
        if (!told.empty()) {
            Debug::LogError(told);
            if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance())
                dialog->Show(told);
        }
        auto& prefs = engine::Application::prefs();
        // A stored 1 means an earlier run got past this point. The member is not refreshed after
        // the write below, so it still reads 0 during the first run.
        isFirst = prefs.GetInt(keys::kIsFirst.name, keys::kIsFirst.def);
        if (isFirst == 0) {
            // The marker and the idle gift's start time are saved as one.
            prefs.Transaction([&] {
                prefs.SetInt(keys::kIsFirst.name, 1);
                if (playerDataManager)
                    playerDataManager->SetLastTimeTakeReward(
                        engine::Clock::FormatLocal(engine::Application::clock().Now()));
            });
        }
    }
}

void GameManager::Update() {
    // The ad retries wait on game time, so they stand still while the game is paused.
    AdManager::Instance().Update(engine::Time::deltaTime());
    // The states run only with a level present; LoadLevel clears the reference, so they stand
    // still until the new level reports in.
    if (currentLevelManager)
        fsm_->Tick();
}
void GameManager::FixedUpdate() {
    if (currentLevelManager)
        fsm_->FixedTick();
}
void GameManager::LateUpdate() {
    if (currentLevelManager)
        fsm_->LateTick();
}

void GameManager::OnDestroy() {
    if (currentLevelManager && playerDataManager)
        playerDataManager->SetRealTime(currentLevelManager->TimeLimit);
    // Awake of another manager may have claimed the instance since; only its holder clears it.
    if (instance_.get() == this)
        instance_.reset();
    Withdraw(this);
    if (world_)
        world_->WithdrawSelf();
}

void GameManager::LoadLevel() {
    isLevelLoading_ = true;
    SceneManager& scenes = SceneManager::Instance();
    // Scene 0 is left in place; the loaded scenes after it are asked to go.
    if (DataLevel().level != 0)
        for (int i = 1; i < scenes.sceneCount(); ++i)
            UnloadLevelScene(scenes.GetSceneAt(i));
    currentLevelManager.reset();
    // This may change the record: a level that does not exist can be replaced before the number is
    // formed.
    const int index = GetCurrentLevelBuildIndex(DataLevel());
    if (index > 0 && index < scenes.sceneCountInBuildSettings()) {
        // A load asked for while another is still under way replaces it: the earlier scene is
        // put to sleep the moment it arrives (before anything in it starts) and unloaded, so
        // only the level asked for last is ever played.
        const int ticket = ++levelLoadTicket_;
        // The load can finish after the manager is gone, so the callback holds a reference it can
        // test and not a bare this.
        engine::Ref<GameManager> self(this);
        scenes.LoadSceneAsync(index, engine::LoadSceneMode::Additive)
            ->OnCompleted([self, ticket, index](engine::AsyncOperation& op) {
                if (op.failed()) {
                    // With tickets 1 then 2, a failure of 1 is ignored here; only the newest
                    // request may choose another level.
                    if (self && ticket == self->levelLoadTicket_)
                        self->OnLevelSceneFailed(index, op.error());
                    return;
                }
                if (!self || ticket == self->levelLoadTicket_)
                    return;
                SceneManager& loaded = SceneManager::Instance();
                // The scene that has just arrived is taken to be the last in the list; the count
                // test keeps the base scene from being unloaded.
                engine::Scene* stale = loaded.GetSceneAt(loaded.sceneCount() - 1);
                if (!stale || loaded.sceneCount() < 2)
                    return;
                for (engine::GameObject* root : stale->GetRootGameObjects())
                    root->SetActive(false);
                self->UnloadLevelScene(stale);
            });
        if (uiController)
            uiController->OpenLoading(true);
    } else {
        Debug::LogError("No valid scenes found!");
        // No load is under way that could clear the flag later, so it is cleared here before the
        // lobby opens without a level.
        isLevelLoading_ = false;
        fsm_->ChangeToState(fsm_->lobbyGameState);
    }
}

// Each scene is asked to go once: a scene on its way out is not the level to replace.
void GameManager::UnloadLevelScene(engine::Scene* scene) {
    if (!scene ||
        std::find(unloadingScenes_.begin(), unloadingScenes_.end(), scene) != unloadingScenes_.end())
        return;
    // Listed before the unload starts, so the entry is there to erase however soon the callback
    // comes.
    unloadingScenes_.push_back(scene);
    engine::Ref<GameManager> self(this);
    SceneManager::Instance().UnloadSceneAsync(scene)->OnCompleted([self, scene](engine::AsyncOperation&) {
        if (self)
            std::erase(self->unloadingScenes_, scene);
    });
}

namespace {
// Never returns, which lets a caller end a branch with it and leave no value set.
[[noreturn]] void BadLevelType(const DataLevel& d) {
    throw std::out_of_range("levelType " + std::to_string(static_cast<int>(d.levelType)) +
                            " is not a level type");
}
} // namespace

bool GameManager::IsBrokenScene(int buildIndex) const {
    return std::find(brokenScenes_.begin(), brokenScenes_.end(), buildIndex) != brokenScenes_.end();
}

// A record naming a level that does not exist (a damaged save, or content with fewer levels
// than the save remembers) would leave the lobby waiting for a scene that never comes: it is
// moved to a level that exists, saved, and the move is logged.
void GameManager::RepairLevelRecord(::DataLevel& dataLevel) {
    int start;
    switch (dataLevel.levelType) {
    case LevelType::NormalLevel:
        start = levelStartIndex;
        break;
    case LevelType::Tutorial:
        start = tutorialStartIndex;
        break;
    case LevelType::Bonus:
        start = bonusStartIndex;
        break;
    default:
        return; // GetCurrentLevelBuildIndex reports it
    }
    const int sceneCount = SceneManager::Instance().sceneCountInBuildSettings();
    if (start < 1 || start >= sceneCount)
        return; // a kind without scenes: the level flow moves past it
    // A kind's scenes run from its start to the next kind's start, or to the end of the list.
    int end = sceneCount;
    // With tutorials from scene 1, bonuses from 3 and levels from 5 in a list of 20, tutorials end
    // at 3 and have two scenes, while normal levels end at 20 and have fifteen.
    for (int other : {bonusStartIndex, tutorialStartIndex, levelStartIndex})
        if (other > start && other < end)
            end = other;
    const bool normal = dataLevel.levelType == LevelType::NormalLevel;
    // Below the first scene: a normal record starts over; the others move on below.
    if (dataLevel.level <= end - start && (dataLevel.level >= 1 || !normal))
        return;
    const std::string before = dataLevel.ToString();
    // In that example normal level 16 lies past the fifteen and is replaced, and normal level 0
    // becomes level 1.
    const int next = dataLevel.level < 1 ? 1 : GetNextNormalLevel();
    if (next < 1)
        return;
    dataLevel.levelType = LevelType::NormalLevel;
    dataLevel.level = next;
    Debug::LogError("The saved level (" + before + ") does not exist; playing level " + std::to_string(next) +
                    " instead");
    if (playerDataManager)
        playerDataManager->SetDataLevel(dataLevel);
}

// A level scene that cannot be built is skipped for the rest of the run: the next level that
// builds is played instead, and with none left the lobby comes back without a loading screen.
void GameManager::OnLevelSceneFailed(int buildIndex, const std::string& error) {
    if (!IsBrokenScene(buildIndex))
        brokenScenes_.push_back(buildIndex);
    ::DataLevel& record = DataLevel();
    const int count = SceneManager::Instance().sceneCountInBuildSettings() - levelStartIndex;
    // A tutorial or bonus counts as position 0, so the search begins at level 1.
    const int from = record.levelType == LevelType::NormalLevel ? record.level : 0;
    for (int step = 1; step <= count; ++step) {
        // Wraps round the list: with five levels and level 4 broken, the steps try 5, 1, 2, 3 and
        // last 4 itself. With no levels the loop does not run, so there is no division by zero.
        const int candidate = (from - 1 + step) % count + 1;
        if (IsBrokenScene(levelStartIndex + candidate - 1))
            continue;
        Debug::LogError("The level scene failed to load (" + error + "); playing level " +
                        std::to_string(candidate) + " instead");
        record.levelType = LevelType::NormalLevel;
        record.level = candidate;
        if (playerDataManager)
            playerDataManager->SetDataLevel(record);
        // Starts over with a candidate not yet known to fail; if that scene fails as well, this
        // method runs again with one more broken scene listed.
        LoadLevel();
        return;
    }
    Debug::LogError("No level scene can be loaded (" + error + ")");
    isLevelLoading_ = false;
    if (uiController)
        uiController->OpenLoading(false);
    fsm_->ChangeToState(fsm_->lobbyGameState);
}

int GameManager::GetCurrentLevelBuildIndex(::DataLevel& dataLevel) {
    RepairLevelRecord(dataLevel);
    // At most two passes: a tutorial or bonus that cannot give a number is turned into a normal
    // level by IncreaseLevel, and the normal branch always returns.
    while (true) {
        if (dataLevel.levelType == LevelType::NormalLevel) {
            // Levels count from 1, so level 3 with levelStartIndex 5 is build index 7.
            const int index = dataLevel.level + levelStartIndex - 1;
            if (index > 0)
                return index;
            // A number of zero or less cannot be a level scene, so the first scene after the base
            // one is used if there is one.
            if (SceneManager::Instance().sceneCountInBuildSettings() > 1)
                return 1;
            Debug::LogError("There are no level scenes!");
            return -1;
        }
        int start;
        if (dataLevel.levelType == LevelType::Tutorial)
            start = tutorialStartIndex;
        else if (dataLevel.levelType == LevelType::Bonus)
            start = bonusStartIndex;
        else
            BadLevelType(dataLevel);
        if (start >= 1 && start + dataLevel.level - 1 >= 0)
            return start + dataLevel.level - 1;
        // This is a full advance: it also raises displayLevel and saves the record.
        IncreaseLevel(dataLevel);
    }
}

void GameManager::IncreaseLevel(::DataLevel& dataLevel) {
    switch (dataLevel.levelType) {
    case LevelType::NormalLevel:
        dataLevel.level = GetNextNormalLevel();
        break;
    case LevelType::Tutorial: {
        // The tutorial's own index, computed here rather than through GetCurrentLevelBuildIndex,
        // which would come back here for a record below the tutorial's first scene.
        const int index = tutorialStartIndex + dataLevel.level - 1;
        // With tutorials from scene 1 and levels from 3, tutorial 1 leads to tutorial 2, and
        // tutorial 2, whose next scene is 3, leads to normal level 1.
        if (tutorialStartIndex <= 0 || index < 0 || index + 1 == levelStartIndex) {
            dataLevel.level = 1;
            dataLevel.levelType = LevelType::NormalLevel;
        } else {
            dataLevel.level += 1;
        }
        break;
    }
    case LevelType::Bonus: {
        const int count = static_cast<int>(bonusStepInterstitial.size());
        if (count > 0) {
            // Moves along the step list and stays on its last entry: with three entries the index
            // goes 0, 1, 2, 2.
            const int next = dataLevel.bonusStepInterstitialIndex + 1;
            dataLevel.bonusStepInterstitialIndex = next < count ? next : count - 1;
            if (dataLevel.bonusStepInterstitialIndex >= 0)
                dataLevel.levelCountToBonus = bonusStepInterstitial[dataLevel.bonusStepInterstitialIndex];
        }
        dataLevel.level = GetNextNormalLevel();
        dataLevel.levelType = LevelType::NormalLevel;
        break;
    }
    default:
        BadLevelType(dataLevel);
    }
    dataLevel.isKeyCollected = false;
    // Counts each advance, so it keeps rising when the level numbers start to repeat.
    dataLevel.displayLevel += 1;
    if (playerDataManager)
        playerDataManager->SetDataLevel(dataLevel);
}

// New levels come first: the highest reached plus one, as long as such a scene exists. After that,
// levels are drawn from a shuffled queue, and each call uses one up.
int GameManager::GetNextNormalLevel() {
    const int maxReached = playerDataManager ? playerDataManager->GetMaxLevelReached() : 1;
    const int next = maxReached + 1;
    const int sceneCount = SceneManager::Instance().sceneCountInBuildSettings();
    const int n = sceneCount - levelStartIndex;
    if (next <= n)
        return next;
    if (loopLevelMin > sceneCount)
        loopLevelMin = n;
    if (n <= 0)
        return -1;
    if (loopLevels.empty()) {
        // With loopLevelMin 3 and six levels, 3, 4 and 5 are shuffled and 6 is put at the end. The
        // queue is refilled only once it is empty, so no level repeats within a round.
        for (int level = loopLevelMin; level <= n - 1; ++level)
            loopLevels.push_back(level);
        const int count = static_cast<int>(loopLevels.size());
        for (int i = 0; i < count; ++i)
            std::swap(loopLevels[i], loopLevels[engine::Random::Range(0, count)]);
        loopLevels.push_back(n);
    }
    const int level = loopLevels.front();
    loopLevels.erase(loopLevels.begin());
    return level;
}

void GameManager::OnLevelFinishedLoading(LevelManager* levelManager) {
    // Set before the state change, so the lobby state is entered with the new level in place.
    currentLevelManager = levelManager;
    // The level decided its limit; what it hands on is saved here, with the win it used up.
    if (const std::optional<int> handOn =
            levelManager ? levelManager->TimeLimitDecision().handOn : std::nullopt;
        handOn && playerDataManager) {
        ::PlayerDataManager& data = *playerDataManager;
        data.Together([&data, seconds = *handOn] {
            data.SetTime(seconds);
            data.SetNextLevel(false);
        });
    }
    if (levelManager)
        displayedTime_ = levelManager->TimeLimit;
    fsm_->ChangeToState(fsm_->lobbyGameState);
    if (uiController)
        uiController->OpenLoading(false);
    // Cleared only after the level is stored and the lobby state requested, since PetController
    // and others wait on it.
    isLevelLoading_ = false;
    if (uiController && uiController->UiMainLobby)
        uiController->UiMainLobby->Show(true, true);
}

void GameManager::StartCountDown() {
    if (uiController && uiController->UiTop) {
        uiController->UiTop->ShowInfoUI(true);
        uiController->UiTop->ShowTimeUI(true);
    }
    if (currentLevelManager) {
        currentLevelManager->UpdateInfoUI(InfoType::KILL);
        currentLevelManager->UpdateInfoUI(InfoType::CASUALTY);
    }
    // An earlier count is stopped first; two running at once would share the remaining time and
    // use it up twice as fast.
    StopRoutine(countDownHandle_);
    countDownHandle_ = StartRoutine(CountDownToOver());
}

engine::Routine GameManager::CountDownToOver() {
    _remainTime = currentLevelManager ? currentLevelManager->TimeLimit : 0;
    while (true) {
        // The test is below zero, so 00:00 is shown for a full second: a limit of 3 shows 3, 2, 1,
        // 0 and ends at the fourth second.
        if (_remainTime < 0) {
            ::PlayerController* pc = PlayerController();
            // While the player is shooting, the count stops without declaring a loss, which leaves
            // the result to the shot.
            if (!pc || !pc->IsShooting) {
                if (pc)
                    pc->SetEnabled(false);
                if (currentLevelManager)
                    currentLevelManager->EndGame(LevelResult::Lose);
            }
            // This routine is about to finish, so StopCountDown should not find its handle.
            countDownHandle_ = {};
            co_return;
        }
        UpdateCountDownUI(_remainTime);
        _remainTime -= 1;
        co_await engine::Seconds{1};
    }
}

void GameManager::UpdateCountDownUI(int remainTime) {
    displayedTime_ = remainTime;
    // Minutes and seconds are padded to two digits: 75 is shown as 01:15.
    if (uiController && uiController->UiTop)
        uiController->UiTop->SetInfoText(0,
                                         engine::Format("{0:D2}:{1:D2}", remainTime / 60, remainTime % 60));
    if (remainTime == 10) {
        if (uiController && uiController->UiTop)
            uiController->UiTop->Flicking(true);
        return;
    }
    LevelManager* lm = currentLevelManager.get();
    // Equality holds for one tick of the count: with a limit of 60 the break comes when 30 remain.
    // A limit of at least 51 leaves 21 seconds or more at that point, so it cannot fall on the
    // ten-second flicker.
    if (lm && lm->TimeLimit - remainTime == 30 && lm->TimeLimit >= 51 && !IsReplay && !lm->IsBonusLevel &&
        DataLevel().level >= 11) {
        // Stays set until ResumeInterInGame clears it and lets time run again.
        IsShowInterIngame = true;
        ShowInterAdsEndGame(std::string(Placements::Level6Enemy));
        if (uiController)
            uiController->OpenInGameReward();
        Pause();
    }
}

void GameManager::StopCountDown() {
    StopRoutine(countDownHandle_);
    countDownHandle_ = {};
    if (uiController && uiController->UiTop) {
        uiController->UiTop->Flicking(false);
        uiController->UiTop->ShowInfoUI(false);
        uiController->UiTop->ShowTimeUI(false);
    }
}

void GameManager::StartCurrentLevel() {
    Analytics::LogTapToPlay();
    fsm_->ChangeToState(fsm_->inGameState);
}

void GameManager::DelayedEndgame(LevelResult result) {
    // The handle is not kept, so once asked for, the end of the level is not cancelled from here.
    StartRoutine(DelayedEndgameRoutine(result));
}

engine::Routine GameManager::DelayedEndgameRoutine(LevelResult result) {
    co_await engine::Seconds{0.5f};
    EndCurrentLevel(result);
}

void GameManager::EndCurrentLevel(LevelResult result) {
    // The state changes while the record still names the level just played; advancing first would
    // hand the end state the next level.
    fsm_->ChangeToState(fsm_->endGameState);
    if (result == LevelResult::Win)
        IncreaseLevel(DataLevel());
}

void GameManager::Revive() {
    if (currentLevelManager)
        currentLevelManager->Revive();
    fsm_->ChangeToState(fsm_->reviveGameState);
    if (SoundManager* sm = SoundManager::Instance())
        sm->PlaySoundRevive();
}

void GameManager::ReplayLevel() {
    ShowInterAdsEndGame(std::string(Placements::Replay));
    StopCountDown();
    if (SoundManager* sm = SoundManager::Instance())
        sm->PlaySoundButton();
    IsStartGame = false;
    // Marks the run as a repeat, which keeps the mid-level break in UpdateCountDownUI from
    // appearing. The record is not advanced, so LoadLevel goes for the same level.
    IsReplay = true;
    LoadLevel();
}

// The storage returns its own children to the pool; without a storage the pool is cleared instead.
void GameManager::ReturnPooledObjects() {
    if (PrefabStorage* store = PrefabStorage::Instance())
        store->ReturnChildrenToPool();
    else
        SimplePool::ClearPool();
}

void GameManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        // Only time that runs is stopped; a screen that paused it already keeps its pause.
        if (pausedByFocus_ || !engine::Application::Settings().pauseOnFocusLoss ||
            engine::Time::timeScale() <= 0)
            return;
        pausedByFocus_ = true;
        // The scale is kept as it was, so a slowed 0.3 comes back as 0.3 and not as full speed.
        timeScaleBeforeFocus_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
        return;
    }
    if (!pausedByFocus_)
        return;
    pausedByFocus_ = false;
    // Whoever set time going meanwhile (the advert's close) decided already.
    if (engine::Time::timeScale() <= 0)
        engine::Time::SetTimeScale(timeScaleBeforeFocus_);
}

void GameManager::Pause() {
    engine::Time::SetTimeScale(0);
    SetJoystickEnabled(false);
}

void GameManager::Resume() {
    engine::Time::SetTimeScale(1);
    const int state = fsm_->CurrentStateId();
    // In the lobby and after the end of a game the joystick is left as it is; other states get it
    // back.
    if (state != static_cast<int>(GameState::LOBBY) && state != static_cast<int>(GameState::END_GAME))
        SetJoystickEnabled(true);
}

void GameManager::ResumeInterInGame() {
    IsShowInterIngame = false;
    // Done before time runs again, so play does not resume with the pointer still counted as down.
    if (::PlayerController* pc = PlayerController(); pc && !pc->IsPointUp)
        pc->IsPointUp = true;
    Resume();
}

void GameManager::ShowInterAds(const std::string& placement) {
    AdManager::Instance().ShowInterstitial(placement, 1);
}
void GameManager::ShowInterAdsEndGame(const std::string& placement) {
    AdManager::Instance().ShowInterstitial(placement, 1);
}
void GameManager::HideSlowMotion() {
    // Switches off the object that FlowWorld::DoSlowMotion switches on.
    if (::TimeController* time = timeController.get())
        time->gameObject().SetActive(false);
}
void GameManager::LoadBannerAds() {
    AdManager::Instance().ShowBanner(1);
}

namespace {
// Depth-first, parent before children, returning the first exact match.
engine::GameObject* FindByName(engine::Transform& t, std::string_view name) {
    if (t.gameObject().name == name)
        return &t.gameObject();
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* go = FindByName(*t.GetChild(i), name))
            return go;
    return nullptr;
}
} // namespace

// Searches the scene this manager lives in and changes only the first object named Movement. The
// tree is walked on each call, which suits pausing and resuming better than per-frame use.
void GameManager::SetJoystickEnabled(bool enabled) {
    engine::Scene* scene = gameObject().scene();
    if (!scene)
        return;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (engine::GameObject* joystick = FindByName(root->transform(), "Movement")) {
            joystick->SetActive(enabled);
            return;
        }
}

// The strings are the names content refers to, and some differ from the member: PlayerController
// is stored in playerControllerRef and HouseSystem in houseSystem.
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
