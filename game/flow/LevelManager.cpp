/*
 * Prepares a loaded level, keeps its score counts and result, and plays its monster warning.
 * SetUpLevel drives the preparation: from level 21 on it places monsters, hostages and buildings
 * at random on the spawn nodes of the theme's layout, then fixes the time limit and the look, and
 * hands the level to GameManager. The placed counts become both the live amounts and the totals
 * the top bar shows. EndGame takes one result and ignores later ones until Revive or a new
 * SetUpLevel clears the flag. The warning popup runs on a tween whose end restores the top bar and
 * the input, even if the level goes first.
 */
#include "game/flow/LevelManager.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/combat/cameras/CameraController.h"
#include "game/combat/player/PlayerController.h"
#include "game/data/LevelEnumNames.h"
#include "game/data/PlayerDataManager.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/level/DataMapTranform.h"
#include "game/flow/level/PopupPulseAnimation.h"
#include "game/flow/pool/PrefabStorage.h"
#include "game/ui/UiController.h"

namespace {

// The camera moves towards this point by at most kCameraMaxMove units in one call. From (0, 11,
// 175), which is 200 away, it stops at (0, 11, 75); from within 100 units it lands exactly.
const engine::Vector3 kCameraStart{0, 11, -25};
constexpr float kCameraMaxMove = 100.0f;
// Below this level SetUpLevel places nothing, and EnemyAmount and HostageAmount stay as the level
// already has them.
constexpr int kGeneratedFromLevel = 21;

const char* GenName(GenType type) {
    switch (type) {
    case GenType::ENEMY:
        return "monsters";
    case GenType::HOSTAGE:
        return "hostages";
    case GenType::BUILDING:
        return "buildings";
    }
    return "objects";
}

void SetAlpha(engine::Image* image, float alpha) {
    if (image)
        image->color.a = alpha;
}

UiTop* TopBar(GameManager* gm) {
    // Gives null when the manager or its UI controller is missing, so callers need to test only
    // this one result.
    return gm && gm->uiController ? gm->uiController->UiTop.get() : nullptr;
}

// The end of the warning popup; it needs nothing of the level, so a level unloaded while the
// popup shows still leaves the top bar and the input as they were before it.
void FinishWarningPopup(engine::Image* popup, engine::Image* icon) {
    auto& tweens = engine::TweenManager::Current();
    if (popup) {
        if (auto* pulse = popup->gameObject().GetComponent<PopupPulseAnimation>())
            pulse->DOPause();
        // The pulse can stop in mid-beat, so the scale is put back to its resting size for the
        // next showing.
        popup->transform().SetLocalScale(engine::Vector3(0.7f, 0.7f, 0.7f));
        tweens.Kill(popup);
    }
    if (icon)
        tweens.Kill(icon);
    if (popup)
        popup->gameObject().SetActive(false);
    SetAlpha(popup, LevelManager::kWarningAlphaLow);
    SetAlpha(icon, LevelManager::kWarningAlphaLow);
    GameManager* gm = GameManager::Instance();
    // Undoes the HideUI(false) from ShowEnemyPopup and shows the info counters again.
    if (UiTop* top = TopBar(gm)) {
        top->ShowInfoUI(true);
        top->HideUI(true);
    }
    if (PlayerController* player = gm ? gm->PlayerController() : nullptr)
        player->IsShowEnemyPopup = false;
}

} // namespace

// The order matters: generation comes before the default amounts and the time limit, which read
// what it produced, and the theme draw comes after the authored skybox, which it may replace.
// GameManager is told last, when the amounts, limit and look are settled.
void LevelManager::SetUpLevel() {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    _endGame = false;
    // Reset first because only GenerateMap sets it; an authored or bonus level therefore reaches
    // the time limit decision with 0.
    drawnMonsters_ = 0;
    const int level = gm->DataLevel().level;
    if (CameraController* camera = gm->MainCamera()) {
        engine::Transform& t = camera->transform();
        t.SetPosition(engine::Vector3::MoveTowards(t.position(), kCameraStart, kCameraMaxMove));
    }
    Result = LevelResult::NotDecided;
    LoadSkyboxFollowLevelTopic(skyboxTopic);
    if (UiMainLobby* lobby = gm->uiController ? gm->uiController->UiMainLobby.get() : nullptr)
        if (engine::Button* play = lobby->BtnPlay())
            play->gameObject().SetActive(true);
    if (level >= kGeneratedFromLevel) {
        if (IsBonusLevel)
            GenerateBonusMap();
        else
            GenerateMap();
    }
    // Taken after generation, so the totals are what was really placed. If 5 monsters were drawn
    // and 4 placed, the top bar counts from 4/4.
    _enemyDefaultAmount = EnemyAmount;
    _hostageDefaultAmount = HostageAmount;
    DecideTimeLimit(*gm);
    RandomHalloweenTheme();
    gm->OnLevelFinishedLoading(this);
}

// Gathers the inputs and leaves the rule to DecideLevelTimeLimit. The whole decision stays in
// timeLimit_, while TimeLimit carries just its seconds. Without a data manager, saved is false and
// the three stored values keep their defaults.
void LevelManager::DecideTimeLimit(GameManager& gm) {
    LevelTimeInputs in;
    in.level = gm.DataLevel().level;
    in.drawnMonsters = drawnMonsters_;
    in.isReplay = gm.IsReplay;
    if (PlayerDataManager* data = gm.playerDataManager.get()) {
        in.handedOn = data->GetTime();
        in.wonLast = data->GetNextLevel();
        in.lastRunning = data->GetRealTime();
    } else {
        in.saved = false;
    }
    timeLimit_ = DecideLevelTimeLimit(in);
    TimeLimit = timeLimit_.seconds;
}

void LevelManager::OnDestroy() {
    // A level replaced while its warning shows still hands the input and the top bar back.
    if (engine::TweenManager::HasCurrent() && warningTween_.Manager() == &engine::TweenManager::Current() &&
        warningTween_.IsActive())
        warningTween_.Kill(true);
}

void LevelManager::LoadSkyboxFollowLevelTopic(SkyboxTopic topic) {
    // The flag is set before the skybox is looked up, so it follows the requested topic even if no
    // skybox is found. Any topic but Halloween clears it.
    if (GameManager* gm = GameManager::Instance())
        gm->IsHalloweenTheme = topic == SkyboxTopic::Halloween;
    PrefabStorage* store = PrefabStorage::Instance();
    const int index = static_cast<int>(topic);
    if (!store || index < 0 || index >= static_cast<int>(store->skyboxes.size()) ||
        store->skyboxes[index].empty()) {
        engine::Debug::LogError("No skybox for theme " + std::to_string(index) + " in the template store");
        return;
    }
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (engine::Scene* active = engine ? engine->scenes().GetActiveScene() : nullptr)
        active->skybox = store->skyboxes[index];
}

// Levels 1 and 2 get the Halloween look without touching the saved state. From level 3 on, a
// pending process value of 1 leads to one draw, whose outcome is stored: the theme is either kept
// for later levels or dropped.
void LevelManager::RandomHalloweenTheme() {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    PlayerDataManager* data = gm->playerDataManager.get();
    if (gm->DataLevel().level < 3) {
        ChangeThemeToHalloween();
        return;
    }
    if (!data)
        return;
    const bool flag = data->GetHasHalloweenTheme();
    if (data->GetProcessHalloweenTheme() == 1 && !flag) {
        // The upper bound is excluded, so the draw is 0 to 49 and 26 to 49 turn the theme down: 24
        // cases in 50, or 48%. Setting the process value to 0 stops the next level from drawing
        // again.
        if (engine::Random::Range(0, 50) > 25) {
            data->SetProcessHalloweenTheme(0);
            return;
        }
        data->SetHasHalloweenTheme(true);
        ChangeThemeToHalloween();
        return;
    }
    if (flag)
        ChangeThemeToHalloween();
}

void LevelManager::ChangeThemeToHalloween() {
    // The spawn layout keeps following the authored theme; only the look changes.
    LoadSkyboxFollowLevelTopic(SkyboxTopic::Halloween);
    if (engine::GameObject* p = pumpkins.get())
        p->SetActive(true);
    if (engine::GameObject* b = bats.get())
        b->SetActive(true);
}

// Picks the layout by skyboxTopic, which ChangeThemeToHalloween leaves alone; a Beach level in
// Halloween look still uses entry 1. A missing layout is logged and returned as null, which
// callers must handle.
DataMapTranform* LevelManager::CurrentLayout() const {
    const int index = static_cast<int>(skyboxTopic);
    DataMapTranform* layout = index >= 0 && index < static_cast<int>(dataMapTranforms.size())
                                  ? dataMapTranforms[index].get()
                                  : nullptr;
    if (!layout)
        engine::Debug::LogError("Level '" + gameObject().name + "' has no spawn layout for theme " +
                                std::to_string(index));
    return layout;
}

void LevelManager::GenerateMap() {
    DamageNormalBullet = engine::Random::Range(25, 35);

    // The bag lives on the data manager for the whole run: every four generated levels use
    // each count once.
    GameManager* gm = GameManager::Instance();
    PlayerDataManager* data = gm ? gm->playerDataManager.get() : nullptr;
    std::vector<int32_t> localBag;
    // A reference, so the erase below also shortens the data manager's list and the next level
    // sees what is left. Without a data manager a local bag serves this one draw.
    std::vector<int32_t>& bag = data ? data->ListRandomAmountEnemy : localBag;
    if (bag.empty())
        bag = {3, 4, 5, 6};
    // With {3, 4, 5, 6} and pick 2, the level gets 5 monsters and {3, 4, 6} stays for later. The
    // refill above guarantees that the range is not empty.
    const int pick = engine::Random::Range(0, static_cast<int>(bag.size()));
    EnemyAmount = bag[pick];
    bag.erase(bag.begin() + pick);

    // Keeps the drawn number before placement can lower EnemyAmount, so the time limit depends on
    // the draw and not on how many found a place.
    drawnMonsters_ = EnemyAmount;

    // Integer ranges leave out the top value: 5 to 7 hostages here, 17 to 24 buildings below.
    HostageAmount = engine::Random::Range(5, 8);
    const int buildingCount = engine::Random::Range(17, 25);

    DataMapTranform* layout = CurrentLayout();
    if (!layout) {
        EnemyAmount = 0;
        HostageAmount = 0;
        return;
    }
    // The amounts are replaced by what was placed, because they feed the counters; a monster that
    // failed to appear must not be waited for. The building count feeds no counter, so its result
    // is dropped.
    EnemyAmount = GenerateObject(EnemyAmount, EnemyData, layout->EnemyTransformData, GenType::ENEMY);
    HostageAmount =
        GenerateObject(HostageAmount, HostageData, layout->HostageTransformData, GenType::HOSTAGE);
    GenerateObject(buildingCount, BuildingData, layout->BuildingTransformData, GenType::BUILDING);
}

void LevelManager::GenerateBonusMap() {
    // Gives 4 or 5 monsters. A bonus level places no hostages or buildings, and HostageAmount is
    // not changed.
    EnemyAmount = engine::Random::Range(4, 6);
    engine::Random::Range(3, 5); // drawn and not used; kept so a seed replays the same level
    DataMapTranform* layout = CurrentLayout();
    EnemyAmount =
        layout ? GenerateObject(EnemyAmount, EnemyData, layout->EnemyTransformData, GenType::ENEMY) : 0;
}

// Places up to amount copies of randomly chosen templates, each on a different node, and returns
// how many count. A failed placement is logged and skipped, not retried, so the result can be
// below the request.
int LevelManager::GenerateObject(int amount, const std::vector<engine::AssetRef<engine::Prefab>>& objectData,
                                 const std::vector<engine::Ref<engine::Transform>>& objectTranformData,
                                 GenType genType) {
    if (amount <= 0)
        return 0;
    const std::string what = GenName(genType);
    if (objectData.empty()) {
        engine::Debug::LogError("Level '" + gameObject().name + "' has no templates for its " + what);
        return 0;
    }
    // Each spawn node takes one object at most, so a short layout places fewer.
    int count = amount;
    if (count > static_cast<int>(objectTranformData.size())) {
        engine::Debug::LogError("Level '" + gameObject().name + "' has " +
                                std::to_string(objectTranformData.size()) + " spawn nodes for " +
                                std::to_string(amount) + " " + what);
        count = static_cast<int>(objectTranformData.size());
    }
    // Buildings need no targets, so no layout is asked for and no missing-layout error can be
    // logged on their behalf.
    DataMapTranform* layout = genType == GenType::BUILDING ? nullptr : CurrentLayout();
    std::vector<int> freePositions;
    for (int i = 0; i < static_cast<int>(objectTranformData.size()); ++i)
        freePositions.push_back(i);
    // Lives for the whole placing loop and is passed by reference to SetUpEnemy, which is how
    // monsters of one batch avoid each other's walk targets.
    std::vector<int> freeDestinations;
    if (layout)
        for (int i = 0; i < static_cast<int>(layout->EnemyTargetData.size()); ++i)
            freeDestinations.push_back(i);

    engine::Scene* levelScene = gameObject().scene();
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    int placed = 0;
    for (int n = 0; n < count; ++n) {
        const int t = engine::Random::Range(0, static_cast<int>(objectData.size()));
        // Drawing from the remaining indices and erasing the chosen one keeps nodes unique: from
        // {0, 1, 2}, slot 1 uses node 1 and leaves {0, 2}. As count never exceeds the number of
        // nodes, the list is not empty here.
        const int slot = engine::Random::Range(0, static_cast<int>(freePositions.size()));
        engine::Transform* node = objectTranformData[freePositions[slot]].get();
        freePositions.erase(freePositions.begin() + slot);
        std::string error;
        const engine::Prefab* prefab = objectData[t].get(&error);
        // The node has already been taken from the free list, so a failure uses up both the node
        // and this turn of the loop.
        if (!node || !prefab) {
            engine::Debug::LogError("Level '" + gameObject().name + "' cannot place one of its " + what +
                                    ": " + (node ? error : std::string("a spawn node is missing")));
            continue;
        }
        engine::GameObject* copy = engine::Instantiate(*prefab, nullptr, node->position(), node->rotation());
        if (!copy)
            continue;
        // Buildings always count. A hostage or monster copy without its component stays in the
        // scene but is left out of the total.
        bool counted = true;
        if (genType == GenType::HOSTAGE)
            counted = SetUpHostage(*copy, layout);
        else if (genType == GenType::ENEMY)
            counted = SetUpEnemy(*copy, t, layout, freeDestinations);
        // Into the level's own scene, so it goes when the level is unloaded.
        if (engine && levelScene)
            engine->scenes().MoveGameObjectToScene(copy, levelScene);
        if (counted)
            ++placed;
    }
    return placed;
}

bool LevelManager::SetUpHostage(engine::GameObject& copy, const DataMapTranform* layout) {
    BaseHostage* hostage = copy.GetComponent<BaseHostage>();
    if (!hostage) {
        engine::Debug::LogError("Hostage template '" + copy.name + "' has no hostage component");
        return false;
    }
    // The draw is 1 to 100, so 60% of hostages hide and 40% stand idle.
    hostage->SelectState(engine::Random::Range(1, 101) <= 60 ? HostageStateSelection::HIDE
                                                             : HostageStateSelection::IDLE);
    // Hiding places may be shared.
    const int places = layout ? static_cast<int>(layout->HostageTargetData.size()) : 0;
    // A hostage without a hiding place is still listed and counted; it just gets no destination.
    if (places == 0)
        engine::Debug::LogError("Level '" + gameObject().name + "' has no hiding places");
    else
        hostage->SetUpDestination(layout->HostageTargetData[engine::Random::Range(0, places)].get());
    HostageInLevelList.emplace_back(hostage);
    return true;
}

bool LevelManager::SetUpEnemy(engine::GameObject& copy, int templateIndex, const DataMapTranform* layout,
                              std::vector<int>& freeDestinations) {
    // The component may sit on a child of the template, unlike the hostage's, which is looked for
    // on the root.
    BaseEnemy* enemy = copy.GetComponentInChildren<BaseEnemy>();
    if (!enemy) {
        engine::Debug::LogError("Monster template '" + copy.name + "' has no monster component");
        return false;
    }
    // Two separate rolls of 1 to 100: r1 chooses the behaviour, r2 how the monster breaks.
    const int r1 = engine::Random::Range(1, 101);
    const int r2 = engine::Random::Range(1, 101);
    // Half the monsters patrol. Their attack draw runs from 0 to 49, and 0 to 25 means KillAttack:
    // 26 cases in 50, or 52%.
    if (r1 <= 50) {
        enemy->SelectState(StateSelection::PATROL);
        enemy->attackType =
            engine::Random::Range(0, 50) <= 25 ? AttackAnimType::KillAttack : AttackAnimType::BreakAttack;
    } else if (r1 <= 80 || skyboxTopic == SkyboxTopic::Beach || enemy->neverThrows || templateIndex == 0) {
        // Rolls of 51 to 80 end here, and so do higher ones where throwing is ruled out: on a
        // Beach level, for a neverThrows monster, or for the first template in EnemyData. A roll
        // of 90 on Beach gives NO_ATTACK.
        enemy->SelectState(StateSelection::NO_ATTACK);
    } else {
        // The target is the first building spawn node, not a building: GenerateMap places monsters
        // before buildings, so no building exists yet.
        engine::Transform* throwTarget = layout && !layout->BuildingTransformData.empty()
                                             ? layout->BuildingTransformData.front().get()
                                             : nullptr;
        if (throwTarget) {
            enemy->SelectState(StateSelection::IDLE);
            enemy->SetUpThrowTarget(throwTarget);
        } else {
            // A thrower with nothing to throw at would stand still forever.
            engine::Debug::LogError("Level '" + gameObject().name + "' has no throw target for its monsters");
            enemy->SelectState(StateSelection::NO_ATTACK);
        }
    }

    // A breaksOnlyWhole monster gets BODY on every roll. The others get PART for 1 to 50, BOTH for
    // 51 to 80 and BODY above that.
    const bool small = enemy->breaksOnlyWhole;
    if (r2 <= 50)
        enemy->SelectDestroy(small ? DestroySelection::BODY : DestroySelection::PART);
    else if (r2 <= 80)
        enemy->SelectDestroy(small ? DestroySelection::BODY : DestroySelection::BOTH);
    else
        enemy->SelectDestroy(DestroySelection::BODY);

    const int destinations = layout ? static_cast<int>(layout->EnemyTargetData.size()) : 0;
    if (destinations == 0) {
        engine::Debug::LogError("Level '" + gameObject().name + "' has no walk targets for its monsters");
    } else {
        if (freeDestinations.empty()) {
            // More monsters than destination sets: start another round rather than leave a
            // monster with nowhere to walk.
            engine::Debug::LogError("Level '" + gameObject().name + "' has " + std::to_string(destinations) +
                                    " walk target sets for more monsters");
            for (int i = 0; i < destinations; ++i)
                freeDestinations.push_back(i);
        }
        // Each set is used once per round. With 3 sets and 5 monsters, the first three get
        // different sets, then the list is refilled and the last two draw from all 3 again.
        const int pick = engine::Random::Range(0, static_cast<int>(freeDestinations.size()));
        enemy->SetUpDestination(layout->EnemyTargetData[freeDestinations[pick]].get());
        freeDestinations.erase(freeDestinations.begin() + pick);
    }
    EnenmyInLevelList.emplace_back(enemy);
    return true;
}

void LevelManager::StartLevel() {
    if (GameManager* gm = GameManager::Instance())
        gm->IsStartGame = true;
}

void LevelManager::EndGame(LevelResult levelResult) {
    // The first result stands: a loss reported after a win changes nothing, and DelayedEndgame is
    // started once.
    if (_endGame)
        return;
    Result = levelResult;
    _endGame = true;
    GameManager* gm = GameManager::Instance();
    if (gm)
        gm->DelayedEndgame(levelResult);
    if (levelResult == LevelResult::Win) {
        // Recorded for the next level, whose DecideTimeLimit passes GetNextLevel on as wonLast.
        if (gm && gm->playerDataManager)
            gm->playerDataManager->SetNextLevel(true);
    } else if (levelResult == LevelResult::Lose) {
        // A loss can come while time is slowed, so normal speed is restored here.
        engine::Time::SetTimeScale(1);
    }
}

// Reopens the level after a result: EndGame can act again and the hostages return to their full
// number, so 2/6 becomes 6/6. EnemyAmount is not touched, so the kills made so far still count.
void LevelManager::Revive() {
    Result = LevelResult::NotDecided;
    _endGame = false;
    for (auto& h : HostageInLevelList)
        if (BaseHostage* hostage = h.get())
            hostage->Revive();
    HostageAmount = _hostageDefaultAmount;
    UpdateInfoUI(InfoType::CASUALTY);
}

void LevelManager::UpdateInfoUI(InfoType infoType) {
    UiTop* top = TopBar(GameManager::Instance());
    if (!top)
        return;
    // The text indices 1 and 2 match KILL and CASUALTY in InfoType. TIME is not handled here, and
    // a negative amount leaves the old text standing.
    if (infoType == InfoType::KILL && EnemyAmount >= 0)
        top->SetInfoText(1, engine::Format("{0}/{1}", EnemyAmount, _enemyDefaultAmount));
    else if (infoType == InfoType::CASUALTY && HostageAmount >= 0)
        top->SetInfoText(2, engine::Format("{0}/{1}", HostageAmount, _hostageDefaultAmount));
}

// Shows the popup with this level's monster icon, hides the top bar, marks the player as waiting,
// and starts the blinking tween. Everything changed here is put back by FinishWarningPopup when
// that tween completes.
void LevelManager::ShowEnemyPopup() {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    UiTop* top = TopBar(gm);
    engine::Image* popup = top ? top->WarningPopup.get() : nullptr;
    if (!popup) {
        // Nothing to show: neither the input nor the counters the in-game entry hid for the
        // popup may wait for a popup that never ends.
        engine::Debug::LogError("The top bar has no warning popup");
        if (top)
            top->ShowInfoUI(true);
        return;
    }
    if (PlayerController* player = gm->PlayerController())
        player->IsShowEnemyPopup = true;

    popup->gameObject().SetActive(true);
    // The icon is expected as the popup's first child. Without it, or without a sprite for this
    // kind, the popup still runs, because the tween is what gives the input back.
    engine::Transform* iconNode =
        popup->transform().childCount() > 0 ? popup->transform().GetChild(0) : nullptr;
    engine::Image* icon = iconNode ? iconNode->gameObject().GetComponent<engine::Image>() : nullptr;
    PlayerDataManager* data = gm->playerDataManager.get();
    const DataTypeEnemyIcon* icons = data ? data->DataTypeEnemyIcon.get() : nullptr;
    const int kind = static_cast<int>(newtypeEnemyIcon);
    if (icon && icons && kind >= 0 && kind < static_cast<int>(icons->DataEnemyIconList.size())) {
        icon->sprite = icons->DataEnemyIconList[kind];
        icon->SetNativeSize();
    } else {
        engine::Debug::LogError("No warning icon for monster kind " + std::to_string(kind));
    }
    top->HideUI(false);
    if (auto* pulse = popup->gameObject().GetComponent<PopupPulseAnimation>())
        pulse->DOPlay();

    // A tween left from an earlier call is dropped without completing; completing it would close
    // the popup that was just opened. The alpha then starts again from the low value.
    warningTween_.Kill();
    warningAlpha_ = kWarningAlphaLow;
    // These are checked references: an image destroyed while the tween runs reads as null, which
    // SetAlpha and FinishWarningPopup accept.
    engine::Ref<engine::Image> popupRef(popup);
    engine::Ref<engine::Image> iconRef(icon);
    engine::Ref<LevelManager> self(this);
    // The update step writes to this level, so the tween is tied to it with a check that it is
    // still alive. The completion step captures just the two images, which lets OnDestroy finish
    // the popup. Yoyo loops run low to high and back again.
    warningTween_ =
        engine::TweenManager::Current()
            .To<float>([this] { return warningAlpha_; }, [this](float v) { warningAlpha_ = v; },
                       kWarningAlphaHigh, kWarningStep)
            .SetLoops(kWarningLoops, engine::LoopType::Yoyo)
            .SetTarget(this, [self] { return static_cast<bool>(self); })
            .OnUpdate([this, popupRef, iconRef] {
                SetAlpha(popupRef.get(), warningAlpha_);
                SetAlpha(iconRef.get(), warningAlpha_);
            })
            .OnComplete([popupRef, iconRef] { FinishWarningPopup(popupRef.get(), iconRef.get()); });
}

// Ties field names to members for the content system. A value given for Result or TimeLimit does
// not last, since SetUpLevel overwrites both.
void LevelManager::Describe(engine::Fields<LevelManager>& f) {
    f.Field("mapCenter", &LevelManager::mapCenter);
    f.Field("mapSize", &LevelManager::mapSize);
    f.Field("skyboxTopic", &LevelManager::skyboxTopic);
    f.Field("newtypeEnemyIcon", &LevelManager::newtypeEnemyIcon);
    // The order must follow SkyboxTopic, because CurrentLayout uses the topic's number as the
    // index.
    f.Field("dataMapTranforms", &LevelManager::dataMapTranforms);
    f.Field("EnenmyInLevelList", &LevelManager::EnenmyInLevelList);
    f.Field("HostageInLevelList", &LevelManager::HostageInLevelList);
    // The order matters here too: a monster made from entry 0 is never set up as a thrower.
    f.Field("EnemyData", &LevelManager::EnemyData);
    f.Field("HostageData", &LevelManager::HostageData);
    f.Field("BuildingData", &LevelManager::BuildingData);
    f.Field("Result", &LevelManager::Result);
    f.Field("IsLastShot", &LevelManager::IsLastShot);
    f.Field("IsSlowMotion", &LevelManager::IsSlowMotion);
    f.Field("IsBonusLevel", &LevelManager::IsBonusLevel);
    f.Field("TimeLimit", &LevelManager::TimeLimit);
    f.Field("HostageDeathLimit", &LevelManager::HostageDeathLimit);
    // Both amounts hold as given below level 21; from there on GenerateMap replaces them.
    f.Field("EnemyAmount", &LevelManager::EnemyAmount);
    f.Field("HostageAmount", &LevelManager::HostageAmount);
    f.Field("DamageNormalBullet", &LevelManager::DamageNormalBullet);
    f.Field("IsShowWarning", &LevelManager::IsShowWarning);
    f.Field("PumpkinScore", &LevelManager::PumpkinScore);
    f.Field("pumpkins", &LevelManager::pumpkins);
    f.Field("bats", &LevelManager::bats);
}
