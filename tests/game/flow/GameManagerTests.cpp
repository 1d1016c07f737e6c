/*
 * Plays the whole level flow in a small test world and checks what the game manager does: choosing
 * and loading levels, the time limit and countdown, win, loss and revive, the advert in mid-level,
 * and the repair of bad saved records. A test starts a world, steps it until the lobby is reached,
 * and then drives the manager and the level. Saved data lives in a folder that belongs to the
 * fixture, so a second start in the same test acts as a restart of the program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "services/ads/AdManager.h"
#include "services/ads/AppOpenAdManager.h"
#include "tests/game/flow/SpineWorld.h"
#include "tests/services/ads/FakeAdSdks.h"

using VantorTeam::Sdk::Services::Ads::AdManager;
using VantorTeam::Sdk::Services::Ads::AppOpenAdManager;

namespace {

// Keeps one world at a time and collects the errors logged while it runs, so that tests can check
// both the outcome and the reason given for it.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ad manager is a singleton, so adverts recorded by an earlier test would otherwise
        // still be listed.
        AdManager::Instance().interstitials.clear();
        // The sink captures the fixture itself and must be taken out again before the fixture is
        // destroyed, which TearDown does.
        engine::Debug::SetSink([this](int level, std::string_view m) {
            if (level == engine::Debug::LevelError)
                errors.emplace_back(m);
        });
    }
    void TearDown() override {
        // The world is torn down while the sink is still in place, so errors logged on the way out
        // have somewhere to go.
        world.reset();
        engine::Debug::SetSink(nullptr);
        engine::Debug::SetLogEnabled(true);
    }
    SpineWorld& Start(SpineWorld::Options o = {}) {
        // The old world has to be gone before the new one opens the same folder. This is what
        // makes a second call a restart on the data saved so far.
        world.reset();
        world = std::make_unique<SpineWorld>(o, dir.path());
        engine::Debug::SetLogEnabled(true); // keep diagnostics visible to the sink
        return *world;
    }

    // Declared before the world, so it is destroyed after it and the folder outlasts the game that
    // uses it.
    TempDir dir;
    std::unique_ptr<SpineWorld> world;
    std::vector<std::string> errors;
};

TEST_F(GameManagerTest, FreshInstallStartsAtFirstNormalLevelInTheLobby) {
    SpineWorld& w = Start();
    w.Step();
    EXPECT_TRUE(w.gm()->IsLevelLoading());
    // The ids checked in these tests are -1 for no state, 0 for the lobby, 1 after a revive, 2
    // once a level has been started and 3 for the end of a game.
    EXPECT_EQ(w.stateId(), -1) << "no state before the level scene arrives";
    ASSERT_TRUE(w.StepUntilLobby());
    EXPECT_EQ(w.gm()->DataLevel().level, 1);
    EXPECT_EQ(w.gm()->DataLevel().displayLevel, 1);
    // Normal level n has build index n + 3, so level 1 is scene 4; the scenes before it hold the
    // bonus and tutorial levels.
    EXPECT_EQ(w.gm()->GetCurrentLevelBuildIndex(w.gm()->DataLevel()), 4);
    EXPECT_EQ(w.level()->gameObject().scene()->buildIndex(), 4);
    EXPECT_EQ(w.level()->TimeLimit, 60);
    EXPECT_TRUE(w.gm()->IsLobbyState);
    EXPECT_EQ(w.prefs().GetInt("IsFirst", 0), 1);
    EXPECT_FALSE(w.data().GetLastTimeTakeReward().empty());
}

TEST_F(GameManagerTest, LevelSceneLoadsOnALaterFrameBehindTheLoadingOverlay) {
    SpineWorld& w = Start();
    w.Step();
    EXPECT_TRUE(w.ui()->Loading->activeSelf());
    // After one step only the game's own scene is there; the level scene joins it on a later
    // frame.
    EXPECT_EQ(w.engine().scenes().sceneCount(), 1);
    ASSERT_TRUE(w.StepUntilLobby());
    EXPECT_EQ(w.engine().scenes().sceneCount(), 2);
    EXPECT_FALSE(w.ui()->Loading->activeSelf());
    EXPECT_FALSE(w.gm()->IsLevelLoading());
}

TEST_F(GameManagerTest, ALevelAskedForWhileAnotherIsStillLoadingReplacesIt) {
    SpineWorld& w = Start();
    w.Step(); // the first level is on its way
    ASSERT_TRUE(w.gm()->IsLevelLoading());
    // The record changes while level 1 is still loading, so the second request names a different
    // scene and the test can tell which of the two won.
    w.gm()->DataLevel().level = 3;
    w.gm()->LoadLevel();
    ASSERT_TRUE(w.StepUntilLobby());
    // Ten more frames give the abandoned load time to turn up as a third scene, should it still
    // finish.
    for (int i = 0; i < 10; ++i)
        w.Step();
    EXPECT_EQ(w.engine().scenes().sceneCount(), 2) << "one level scene besides the game's";
    EXPECT_EQ(w.level()->gameObject().scene()->buildIndex(),
              w.gm()->GetCurrentLevelBuildIndex(w.gm()->DataLevel()));
    EXPECT_EQ(w.engine().scenes().GetSceneAt(1), w.level()->gameObject().scene());
}

TEST_F(GameManagerTest, EndlessLoopShufflesTwentyOneToTwentyNineThenThirty) {
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    // 30 is the last level, so with it reached the next level comes from the endless loop.
    w.prefs().SetInt("DataMaxLevelReached", 30);
    for (int cycle = 0; cycle < 4; ++cycle) {
        std::vector<int> got;
        // Ten draws make one whole cycle: 21 to 29 in some order, then 30.
        for (int i = 0; i < 10; ++i)
            got.push_back(w.gm()->GetNextNormalLevel());
        EXPECT_EQ(got.back(), 30) << "cycle " << cycle;
        // The order is random, so the nine are sorted first. Equality then proves that each came
        // up exactly once.
        std::vector<int> head(got.begin(), got.end() - 1);
        std::sort(head.begin(), head.end());
        EXPECT_EQ(head, (std::vector<int>{21, 22, 23, 24, 25, 26, 27, 28, 29})) << "cycle " << cycle;
    }
}

TEST_F(GameManagerTest, LoopCyclesAreShuffledAndNotSavedAcrossRestarts) {
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    w.prefs().SetInt("DataMaxLevelReached", 30);
    std::set<std::vector<int>> orders;
    // Nine levels can be ordered in 362,880 ways, so five equal cycles by chance are practically
    // impossible.
    for (int cycle = 0; cycle < 5; ++cycle) {
        std::vector<int> got;
        for (int i = 0; i < 10; ++i)
            got.push_back(w.gm()->GetNextNormalLevel());
        orders.insert(got);
    }
    EXPECT_GT(orders.size(), 1u) << "the cycles are shuffled, not replayed in one order";
    // Six levels of the cycle are left after this. If they were saved, 30 would come sixth after
    // the restart and not last.
    for (int i = 0; i < 4; ++i)
        w.gm()->GetNextNormalLevel(); // stop mid-cycle
    Start();
    ASSERT_TRUE(world->StepUntilLobby());
    std::vector<int> fresh;
    for (int i = 0; i < 10; ++i)
        fresh.push_back(world->gm()->GetNextNormalLevel());
    EXPECT_EQ(fresh.back(), 30) << "a restart begins a whole new cycle";
    std::sort(fresh.begin(), fresh.end());
    EXPECT_EQ(fresh, (std::vector<int>{21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
}

TEST_F(GameManagerTest, FirstPassPlaysEveryNormalLevelInOrder) {
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    // Before the last level has been reached there is no shuffling: the next level is the highest
    // one reached plus one.
    for (int reached = 1; reached < 30; ++reached) {
        w.prefs().SetInt("DataMaxLevelReached", reached);
        EXPECT_EQ(w.gm()->GetNextNormalLevel(), reached + 1);
    }
}

TEST_F(GameManagerTest, FewerScenesThanTheLoopMinimumReplayTheLastLevel) {
    // Five levels lie below the loop's usual start at 21, so the start is lowered to 5 and the
    // loop consists of that level alone.
    SpineWorld& w = Start({.normalLevels = 5});
    ASSERT_TRUE(w.StepUntilLobby());
    w.prefs().SetInt("DataMaxLevelReached", 5);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w.gm()->GetNextNormalLevel(), 5);
    EXPECT_EQ(w.gm()->loopLevelMin, 5);
}

TEST_F(GameManagerTest, TutorialAndBonusRecordsAdvance) {
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    GameManager& gm = *w.gm();

    DataLevel tutorial;
    tutorial.levelType = LevelType::Tutorial;
    EXPECT_EQ(gm.GetCurrentLevelBuildIndex(tutorial), 3);
    gm.IncreaseLevel(tutorial); // the only tutorial scene sits right before the normal levels
    EXPECT_EQ(tutorial.levelType, LevelType::NormalLevel);
    EXPECT_EQ(tutorial.level, 1);
    // The displayed number goes on counting, from 1 to 2, although the normal levels begin at 1.
    EXPECT_EQ(tutorial.displayLevel, 2);

    DataLevel bonus;
    bonus.levelType = LevelType::Bonus;
    bonus.level = 2;
    bonus.isKeyCollected = true;
    EXPECT_EQ(gm.GetCurrentLevelBuildIndex(bonus), 2);
    // After a bonus level the game goes on behind the highest level reached: 7 gives level 8,
    // which is then stored as the new highest.
    w.prefs().SetInt("DataMaxLevelReached", 7);
    gm.IncreaseLevel(bonus);
    EXPECT_EQ(bonus.levelType, LevelType::NormalLevel);
    EXPECT_EQ(bonus.level, 8);
    EXPECT_EQ(bonus.bonusStepInterstitialIndex, 0);
    EXPECT_EQ(bonus.levelCountToBonus, 5);
    EXPECT_FALSE(bonus.isKeyCollected);
    EXPECT_EQ(bonus.displayLevel, 2);
    // The saved record is the advanced one.
    EXPECT_EQ(w.prefs().GetString("DataLevel"), bonus.ToJson());
    EXPECT_EQ(w.prefs().GetInt("DataMaxLevelReached", 1), 8);

    // A tutorial record below its first scene moves on instead of looping forever.
    DataLevel broken;
    broken.levelType = LevelType::Tutorial;
    // The call changes the record it is given: it turns into a normal level, and the index
    // returned is that of normal level 1.
    broken.level = -10;
    EXPECT_EQ(gm.GetCurrentLevelBuildIndex(broken), 4);
    EXPECT_EQ(broken.levelType, LevelType::NormalLevel);
}

TEST_F(GameManagerTest, OutOfRangeLevelTypeRaises) {
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    DataLevel bad;
    // A value outside the enum has to raise in both calls instead of ending in some scene.
    bad.levelType = static_cast<LevelType>(7);
    EXPECT_THROW(w.gm()->GetCurrentLevelBuildIndex(bad), std::out_of_range);
    EXPECT_THROW(w.gm()->IncreaseLevel(bad), std::out_of_range);
}

TEST_F(GameManagerTest, TimeLimitFallsByOneSecondPerWinWithTenMoreAtTwelveAndSixteen) {
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    // Level 1's limit is taken before any win, so the entry at index i belongs to level i + 1.
    std::vector<int> limits{w.level()->TimeLimit};
    for (int level = 2; level <= 21; ++level) {
        ASSERT_TRUE(w.PlayAndWin()) << "level " << level;
        ASSERT_EQ(w.gm()->DataLevel().level, level);
        limits.push_back(w.level()->TimeLimit);
    }
    std::vector<int> expected;
    // Level 1 gets 60 and level 19 gets 42. Level 12 gets 49 + 10 = 59 and level 16 gets 45 + 10 =
    // 55.
    for (int n = 1; n <= 19; ++n)
        expected.push_back(61 - n + ((n == 12 || n == 16) ? 10 : 0));
    expected.push_back(20); // level 20: 20 s
    // Level 21 is generated: 20 s plus 10 for each of its 3 to 6 monsters over 2.
    const int generated = limits.back();
    // The generated level's limit is random, so it is checked on its own and removed; the other
    // twenty can then be compared exactly.
    limits.pop_back();
    // Three monsters give 20 + 10 = 30 s, six give 20 + 40 = 60 s.
    EXPECT_TRUE(generated == 30 || generated == 40 || generated == 50 || generated == 60) << generated;
    EXPECT_EQ(limits, expected);
    // Levels 11, 12 and 13 in turn: the ten extra seconds apply to level 12 alone and do not carry
    // over to the next.
    EXPECT_EQ(limits[10], 50);
    EXPECT_EQ(limits[11], 59);
    EXPECT_EQ(limits[12], 48);
}

TEST_F(GameManagerTest, RetryKeepsTheComputedLimitAndRestartUsesTimeReal) {
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    // Eleven wins lead from level 1 to level 12, one of the two levels with ten extra seconds.
    for (int level = 2; level <= 12; ++level)
        ASSERT_TRUE(w.PlayAndWin());
    ASSERT_EQ(w.gm()->DataLevel().level, 12);
    ASSERT_EQ(w.level()->TimeLimit, 59);

    // Lose and retry: the level manager's own limit ("TIME" + 10 at level 12), not lowered.
    w.gm()->StartCurrentLevel();
    w.Step();
    w.LoseLevel();
    EXPECT_EQ(w.gm()->DataLevel().level, 12);
    w.gm()->IsReplay = true;
    w.gm()->LoadLevel();
    ASSERT_TRUE(w.StepUntilLobby());
    // Level 12 gets the same 59 s as before. Had the retry counted as a win, the base of 49 would
    // have dropped by one.
    EXPECT_EQ(w.level()->TimeLimit, 49 + 10);
    EXPECT_FALSE(w.gm()->IsReplay) << "cleared on entering the lobby";

    // Restart the program: the limit of the level that was running comes back.
    w.level()->TimeLimit = 37;
    // The limit of 37 is not one the rule gives for level 12, so seeing it after the restart
    // proves that it was read back from the saved data.
    Start();
    ASSERT_TRUE(world->StepUntilLobby());
    EXPECT_EQ(world->gm()->DataLevel().level, 12);
    EXPECT_EQ(world->level()->TimeLimit, 37);
}

TEST_F(GameManagerTest, CountdownLosesOneSecondAfterZeroIsShown) {
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    w.level()->TimeLimit = 3;
    w.gm()->StartCurrentLevel();
    w.Step();
    EXPECT_EQ(w.stateId(), 2);
    EXPECT_EQ(w.timerText(), "00:03");
    // Three seconds bring the display to zero, but the level is still open. The loss comes with
    // the fourth second, so the player sees 00:00 for a full second.
    w.StepSeconds(3.0);
    EXPECT_EQ(w.timerText(), "00:00");
    EXPECT_EQ(w.level()->Result, LevelResult::NotDecided);
    w.StepSeconds(1.0);
    EXPECT_EQ(w.level()->Result, LevelResult::Lose);
    EXPECT_FALSE(w.player()->enabled());
    // 0.6 s is just past the half second between the decision and the end-game state.
    w.StepSeconds(0.6);
    EXPECT_EQ(w.stateId(), 3) << "end-game 0.5 s after the decision";
    EXPECT_EQ(w.gm()->DataLevel().level, 1) << "a loss does not advance";
}

TEST_F(GameManagerTest, CountdownWaitsForAShotInFlightAndStandsStillWhilePaused) {
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    w.level()->TimeLimit = 65;
    w.gm()->StartCurrentLevel();
    w.StepSeconds(2.0);
    EXPECT_EQ(w.timerText(), "01:03");
    w.gm()->Pause();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(w.ui()->gameObject().transform().Find("Movement")->gameObject().activeSelf());
    // Five real seconds at time scale 0 must leave the clock at 01:03.
    w.StepSeconds(5.0);
    EXPECT_EQ(w.timerText(), "01:03");
    w.gm()->Resume();
    EXPECT_TRUE(w.ui()->gameObject().transform().Find("Movement")->gameObject().activeSelf());
    w.StepSeconds(1.0);
    EXPECT_EQ(w.timerText(), "01:02");

    w.player()->IsShooting = true;
    // 62 s are left, so 70 s run well past the end. The countdown stops at -1, yet no loss is
    // declared while the shot is in flight.
    w.StepSeconds(70.0);
    EXPECT_EQ(w.level()->Result, LevelResult::NotDecided) << "a shot in flight keeps the level going";
    EXPECT_FALSE(w.gm()->isCountingDown());
    EXPECT_EQ(w.gm()->remainTime(), -1);
    w.level()->EndGame(LevelResult::Win); // still decided later by the game itself
    EXPECT_EQ(w.level()->Result, LevelResult::Win);
}

// The counterpart of the resume during play above: there the movement control comes back, here it
// has to stay hidden because no level is running.
TEST_F(GameManagerTest, ResumeInTheLobbyLeavesTheJoystickOff) {
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    w.gm()->Pause();
    w.gm()->Resume();
    EXPECT_FALSE(w.ui()->gameObject().transform().Find("Movement")->gameObject().activeSelf());
}

// The first four fields set up the level, and the last is the expected outcome.
struct InterCase {
    int level;
    int timeLimit;
    bool replay;
    bool bonus;
    bool shown;
};

class InGameInterstitialTest : public GameManagerTest, public ::testing::WithParamInterface<InterCase> {};

TEST_P(InGameInterstitialTest, ShownOnceExactlyThirtySecondsIn) {
    const InterCase c = GetParam();
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    w.gm()->DataLevel().level = c.level;
    w.level()->TimeLimit = c.timeLimit;
    w.level()->IsBonusLevel = c.bonus;
    w.gm()->IsReplay = c.replay;
    // Enter play directly so the replay flag survives (the lobby entry clears it).
    w.gm()->GameStateController().ChangeToState(w.gm()->GameStateController().inGameState);
    // 29.9 s and then 0.2 s more enclose the thirtieth second from both sides, so the advert can
    // come neither early nor late.
    w.StepSeconds(29.9);
    EXPECT_TRUE(AdManager::Instance().interstitials.empty());
    w.StepSeconds(0.2);
    std::vector<std::string> expected;
    if (c.shown)
        expected.push_back("Level_6_Enemy");
    EXPECT_EQ(AdManager::Instance().interstitials, expected);
    EXPECT_EQ(w.gm()->IsShowInterIngame, c.shown);
    // While the advert is up, game time stands still; without one it runs on.
    EXPECT_EQ(engine::Time::timeScale(), c.shown ? 0.0f : 1.0f);
    EXPECT_EQ(w.ui()->InGameRewardPopup->IsShow(), c.shown);
    if (c.shown) {
        w.gm()->ResumeInterInGame();
        EXPECT_FALSE(w.gm()->IsShowInterIngame);
        // Five more seconds of play must not bring a second advert in the same level.
        w.StepSeconds(5);
        EXPECT_EQ(AdManager::Instance().interstitials.size(), 1u);
    }
}

// The cases sit on both sides of each limit: 51 s shows the advert and 50 s does not, level 11
// does and level 10 does not. The last two would qualify by level and time, but a replay or a
// bonus level rules them out.
INSTANTIATE_TEST_SUITE_P(
    Conditions, InGameInterstitialTest,
    ::testing::Values(InterCase{11, 60, false, false, true}, InterCase{11, 51, false, false, true},
                      InterCase{11, 50, false, false, false}, InterCase{10, 60, false, false, false},
                      InterCase{15, 60, true, false, false}, InterCase{15, 60, false, true, false}));

TEST_F(GameManagerTest, WinSavesTheAdvanceBeforeTheNextLoadAndItSurvivesARestart) {
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    w.gm()->StartCurrentLevel();
    w.Step();
    w.WinLevel();
    EXPECT_EQ(w.stateId(), 3);
    // The first win pays the base reward of 500.
    EXPECT_EQ(w.ui()->UiWin->_gold, 500);
    // Saved already, though no new level has been asked for.
    auto saved = DataLevel::FromJson(w.prefs().GetString("DataLevel"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->level, 2);
    EXPECT_EQ(saved->displayLevel, 2);
    EXPECT_EQ(w.prefs().GetInt("IS_NEXT_LEVEL", 0), 1);

    // No LoadLevel comes before this, so the restart can find level 2 only if the win itself saved
    // it.
    Start(); // quit on the win screen, start again
    ASSERT_TRUE(world->StepUntilLobby());
    EXPECT_EQ(world->gm()->DataLevel().level, 2);
    EXPECT_EQ(world->level()->gameObject().scene()->buildIndex(), 5);
}

TEST_F(GameManagerTest, WinRewardGrowsByFiftyAndEndGameIsDecidedOnce) {
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    std::vector<int> golds;
    for (int i = 0; i < 3; ++i) {
        w.gm()->StartCurrentLevel();
        w.Step();
        w.level()->EndGame(LevelResult::Win);
        // The first decision stands. Were this call accepted, the result below would be a loss and
        // no reward would be paid.
        w.level()->EndGame(LevelResult::Lose); // ignored
        w.StepSeconds(0.6);
        EXPECT_EQ(w.level()->Result, LevelResult::Win);
        golds.push_back(w.ui()->UiWin->_gold);
        // Each round needs a freshly loaded level, since the one just won is already decided.
        w.gm()->LoadLevel();
        ASSERT_TRUE(w.StepUntilLobby());
    }
    EXPECT_EQ(golds, (std::vector<int>{500, 550, 600}));
}

TEST_F(GameManagerTest, CountersLossesAndTimeScale) {
    SpineWorld& w = Start({.enemies = 6, .hostages = 5});
    ASSERT_TRUE(w.StepUntilLobby());
    w.gm()->StartCurrentLevel();
    w.Step();
    UiTop* top = w.ui()->UiTop.get();
    EXPECT_EQ(top->InfoText(1), "6/6");
    EXPECT_EQ(top->InfoText(2), "5/5");
    // Only the current count changes. The number after the slash stays at what the level started
    // with, so the text becomes 2/6.
    w.level()->EnemyAmount = 2;
    w.level()->UpdateInfoUI(InfoType::KILL);
    // For a negative count the text is left as it was, here 5/5.
    w.level()->HostageAmount = -1;
    w.level()->UpdateInfoUI(InfoType::CASUALTY);
    EXPECT_EQ(top->InfoText(1), "2/6");
    EXPECT_EQ(top->InfoText(2), "5/5") << "a negative counter is not shown";

    // Slow motion is set by hand, to show that the loss itself puts the time scale back to 1.
    engine::Time::SetTimeScale(0.05f);
    w.level()->EndGame(LevelResult::Lose);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "a loss leaves slow motion";
    w.StepSeconds(0.6);
    EXPECT_EQ(w.prefs().GetInt("OFFSET_GOLD", 0), 0) << "a loss does not raise the reward";
    // Reviving fills the hostages up again, from -1 to 5, but leaves the two remaining monsters as
    // they are.
    w.gm()->Revive();
    w.Step();
    EXPECT_EQ(top->InfoText(2), "5/5");
    EXPECT_EQ(top->InfoText(1), "2/6") << "dead monsters stay dead";
}

TEST_F(GameManagerTest, ReviveRestartsTheCountdownFromTheFullLimit) {
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    w.level()->TimeLimit = 40;
    w.gm()->StartCurrentLevel();
    // Ten of the forty seconds are used up first, so a countdown that merely continued would show
    // 00:30 after the revive and not 00:40.
    w.StepSeconds(10);
    w.level()->HostageAmount = 0;
    w.LoseLevel();
    ASSERT_EQ(w.stateId(), 3);
    w.gm()->Revive();
    w.Step();
    EXPECT_EQ(w.stateId(), 1);
    EXPECT_TRUE(w.gm()->IsStartGame);
    EXPECT_EQ(w.level()->Result, LevelResult::NotDecided);
    EXPECT_EQ(w.level()->HostageAmount, 5);
    EXPECT_EQ(w.timerText(), "00:40");
}

// Searches for a part of a message, so the tests depend on a telling phrase and not on the full
// wording.
bool Logged(const std::vector<std::string>& errors, std::string_view part) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(part) != std::string::npos; });
}

// Saved records naming a level the build does not have: the game plays a level it has, saves
// the repaired record and says why, instead of waiting in the lobby for a scene that never comes.
TEST_F(GameManagerTest, RecordNamingNoLevelIsRepairedSavedAndReported) {
    struct Case {
        const char* json;
        int level;     // the level played
        bool repaired; // moved, saved and logged; false: the read alone clamps it into range
    };
    // A repaired record continues behind the highest level reached, which is 1 in a new folder,
    // hence level 2. Numbers below the range are raised to 1 on reading and need no repair.
    const Case cases[] = {
        {R"({"level":31})", 2, true},              // one past the last scene
        {R"({"level":1000})", 2, true},            // far past it
        {R"({"level":2147483647})", 2, true},      // the end of the stored range
        {R"({"level":3,"levelType":0})", 2, true}, // a bonus scene that does not exist
        {R"({"level":2,"levelType":1})", 2, true}, // a second tutorial scene
        {R"({"level":0})", 1, false},              // below the first
        {R"({"level":-2147483648})", 1, false},    //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        errors.clear();
        TempDir fresh; // the highest level reached starts at 1 for each
        {
            // This world exists just to write the record. It is gone at the end of the block,
            // before the world under test opens the same folder.
            SpineWorld before({}, fresh.path());
            before.prefs().SetString("DataLevel", c.json);
        }
        // Start is not used here because it works on the fixture's shared folder, so its step of
        // switching the log back on is repeated below.
        world = std::make_unique<SpineWorld>(SpineWorld::Options{}, fresh.path());
        engine::Debug::SetLogEnabled(true);
        SpineWorld& w = *world;
        ASSERT_TRUE(w.StepUntilLobby());
        ASSERT_NE(w.level(), nullptr);
        EXPECT_FALSE(w.gm()->IsLevelLoading());
        EXPECT_EQ(w.gm()->DataLevel().levelType, LevelType::NormalLevel);
        EXPECT_EQ(w.gm()->DataLevel().level, c.level);
        EXPECT_EQ(w.level()->gameObject().scene()->buildIndex(), 3 + c.level);
        // After a repair the saved text equals the record in memory. A record that was merely
        // clamped on reading keeps its old text in storage, so the two differ.
        EXPECT_EQ(w.prefs().GetString("DataLevel") == w.gm()->DataLevel().ToJson(), c.repaired);
        EXPECT_EQ(Logged(errors, "does not exist"), c.repaired);
        // The world has to close while its folder still exists, as `fresh` goes out of scope at
        // the end of each round.
        world.reset();
    }
}

// Every stored number at the end of its 32-bit range: reads are clamped, so the level flow's
// sums stay in range (the sanitizer build aborts on an overflow) and the countdown does not
// lose the level on its first frame.
TEST_F(GameManagerTest, StoredNumbersAtTheEndsOfTheirRangeAreClampedWhereRead) {
    {
        // This world is not stepped; it serves to store the extreme values that the next start
        // reads.
        SpineWorld& w = Start();
        w.prefs().SetString("DataLevel",
                            R"({"level":2147483647,"levelCountToBonus":-2147483648,)"
                            R"("bonusStepInterstitialIndex":2147483647,"bonusLevelIndex":2147483647,)"
                            R"("displayLevel":2147483647})");
        w.prefs().SetInt("DataMaxLevelReached", 2147483647);
        w.prefs().SetInt("TIME", -2147483648);
        w.prefs().SetInt("TIME_REAL", -2147483648);
    }
    SpineWorld& w = Start();
    ASSERT_TRUE(w.StepUntilLobby());
    ASSERT_NE(w.level(), nullptr);
    const DataLevel& record = w.gm()->DataLevel();
    EXPECT_GE(record.level, 1);
    EXPECT_LE(record.level, 30);
    // The clamp at one billion leaves plenty of room below the 32-bit maximum of about 2.147
    // billion, so adding one per level cannot overflow.
    EXPECT_EQ(record.displayLevel, 1'000'000'000);
    EXPECT_EQ(record.levelCountToBonus, -1);
    EXPECT_EQ(w.data().GetMaxLevelReached(), kLevelNumberLimit);
    EXPECT_EQ(w.data().GetTime(), 1);
    EXPECT_EQ(w.data().GetRealTime(), 1);
    EXPECT_GE(w.level()->TimeLimit, 1);
    // A copy, because IncreaseLevel changes the record it is given.
    DataLevel next = record;
    w.gm()->IncreaseLevel(next);
    EXPECT_EQ(next.displayLevel, 1'000'000'001);
    EXPECT_GE(next.level, 1);
    EXPECT_LE(next.level, 30);
}

TEST_F(GameManagerTest, ALevelSceneThatFailsToBuildIsSkippedForTheNextThatBuilds) {
    SpineWorld::Options o;
    // The game tries level 1, then level 2, and ends on level 3, whose build index is 3 + 3 = 6.
    o.brokenLevels = {1, 2};
    SpineWorld& w = Start(o);
    ASSERT_TRUE(w.StepUntilLobby());
    ASSERT_NE(w.level(), nullptr);
    EXPECT_EQ(w.gm()->DataLevel().level, 3);
    EXPECT_EQ(w.level()->gameObject().scene()->buildIndex(), 6);
    EXPECT_FALSE(w.gm()->IsLevelLoading());
    EXPECT_TRUE(Logged(errors, "is not valid JSON")) << "the reason reaches the log";
    EXPECT_TRUE(Logged(errors, "playing level 3 instead"));
}

TEST_F(GameManagerTest, WithNoLevelSceneThatBuildsTheLobbyComesBackWithoutALoadingScreen) {
    SpineWorld::Options o;
    o.normalLevels = 3;
    o.brokenLevels = {1, 2, 3};
    SpineWorld& w = Start(o);
    // Thirty frames leave time for each of the three levels to be tried and to fail.
    w.Step(30);
    EXPECT_EQ(w.stateId(), 0);
    EXPECT_EQ(w.level(), nullptr);
    EXPECT_FALSE(w.gm()->IsLevelLoading());
    EXPECT_TRUE(Logged(errors, "No level scene can be loaded"));
}

TEST_F(GameManagerTest, InvalidStoredRecordGivesAFreshRecord) {
    {
        SpineWorld& w = Start();
        // Cut-off text that does not parse as JSON, so no field of it can be used and the game
        // begins at level 1 again.
        w.prefs().SetString("DataLevel", "{not json");
    }
    Start();
    ASSERT_TRUE(world->StepUntilLobby());
    EXPECT_EQ(world->gm()->DataLevel().level, 1);
    EXPECT_EQ(world->level()->gameObject().scene()->buildIndex(), 4);
}

TEST_F(GameManagerTest, StartUpOverlayFillsThenFadesAndHidesButStillHearsTheReturn) {
    auto mobileAds = std::make_shared<ads_test::FakeMobileAds>();
    // The fake has to be in place before Start, since the start-up itself asks for the advert.
    AppOpenAdManager::Instance().Install(mobileAds, {"open-1", "open-2", "open-3"});
    SpineWorld::Options cover;
    cover.startUpCover = true;
    SpineWorld& w = Start(cover);
    w.Step();
    LoadingStartManager* overlay = w.loadingStart();
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(mobileAds->pending.size(), 1u) << "the start asks for the app-open advert";
    mobileAds->Succeed()->events.closed(); // the start-up advert, shown and closed
    // About half of the five-second fill. An out-quad curve has reached 1 - 0.5 * 0.5 = 0.75 by
    // then, while a linear one would be at 0.5.
    w.StepSeconds(2.5);
    EXPECT_GT(overlay->imgLoading->fillAmount(), 0.5f) << "out-quad fill is past half at half time";
    EXPECT_LT(overlay->imgLoading->fillAmount(), 1.0f);
    w.StepSeconds(2.6);
    EXPECT_FLOAT_EQ(overlay->imgLoading->fillAmount(), 1.0f);
    // At 5.1 s the bar is full and the fade has begun, but the group is hidden only when the fade
    // ends.
    EXPECT_TRUE(overlay->group->gameObject().activeSelf());
    w.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(overlay->group->alpha(), 0.0f);
    EXPECT_FALSE(overlay->group->gameObject().activeSelf());
    // Only the visible group is switched off. The manager's own object stays active, so it still
    // hears the pause and return sent below.
    EXPECT_TRUE(overlay->gameObject().activeInHierarchy());

    auto later = mobileAds->Succeed();
    w.engine().SendApplicationPause(true);
    w.engine().SendApplicationPause(false);
    EXPECT_EQ(later->shows, 1) << "a return from the background long after start-up shows the advert";
    // The manager is a singleton, so the fake is removed to keep it out of later tests.
    AppOpenAdManager::Instance().Install(nullptr, {});
}

} // namespace
