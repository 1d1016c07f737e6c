/*
 * Runs the level manager through a whole level: filling it with monsters, hostages and buildings,
 * choosing its theme, deciding and reviving it, and showing the monster warning. Tests set the
 * fixture's fields, such as the layout sizes, the templates or the authored counts, before Start
 * loads the level, and then read the manager, the layout, the top bar and the collected errors.
 * Generation is checked in two ways: by ranges and uniqueness over several loads, and draw by draw
 * against a copy of the random generator. That second way holds only while both sides draw in the
 * same order. The small helpers trace each spawned copy back to its layout node.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/monsters/Baby.h"
#include "game/enemies/monsters/FlyBaby.h"
#include "game/enemies/monsters/FlyFuzzo.h"
#include "game/enemies/monsters/Green.h"
#include "game/enemies/monsters/Mommy.h"
#include "game/enemies/monsters/Orange.h"
#include "game/enemies/monsters/Purple.h"
#include "game/enemies/monsters/Titan.h"
#include "tests/game/flow/LevelWorld.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The tolerance is a distance of a thousandth of a unit, enough to absorb rounding when positions
// pass through parent transforms.
bool Near(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude() < 1e-3f;
}

// A dynamic cast also accepts classes derived from T, so a new subclass of a listed monster falls
// under the same rules.
template <class T> bool Is(const BaseEnemy& e) {
    return dynamic_cast<const T*>(&e) != nullptr;
}
// These kinds break only as a whole body; the limb checks below treat every other kind by its
// roll.
bool Small(const BaseEnemy& e) {
    return Is<Baby>(e) || Is<FlyBaby>(e) || Is<Green>(e) || Is<Purple>(e) || Is<Orange>(e);
}
// Not the same list as the small kinds: FlyBaby is missing here, while FlyFuzzo, Titan and Mommy
// are added. The first template does not throw either, but that depends on its place in the list,
// so the tests check it separately.
bool NeverThrows(const BaseEnemy& e) {
    return Is<Baby>(e) || Is<FlyFuzzo>(e) || Is<Titan>(e) || Is<Mommy>(e) || Is<Green>(e) || Is<Purple>(e) ||
           Is<Orange>(e);
}
// The copy a monster component belongs to (the component sits on the copy's child).
Transform& CopyOf(BaseEnemy& e) {
    return e.transform().root();
}
// Index of the node in `nodes` standing where `t` stands, or -1.
int NodeAt(const std::vector<engine::Ref<Transform>>& nodes, const Transform& t) {
    // The first node within tolerance wins, so the layout's nodes must stand apart for the index
    // to identify one of them.
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
        if (Near(nodes[i]->position(), t.position()))
            return i;
    return -1;
}
// Index of the walk-target set a monster was given, or -1.
int DestinationOf(const std::vector<engine::Ref<Transform>>& sets, const BaseEnemy& e) {
    if (e.targetList.empty())
        return -1;
    // Matches by identity, not position: the first target's parent must be the set itself. The
    // other targets are not looked at; their number is checked by the tests.
    for (int i = 0; i < static_cast<int>(sets.size()); ++i)
        if (e.targetList.front()->parent() == sets[i].get())
            return i;
    return -1;
}

class LevelManagerTest : public LevelWorld {};

TEST_F(LevelManagerTest, GeneratedLevelsUseEachMonsterCountOnceEveryFourLevels) {
    SpineWorld& w = Start(25);
    // A multiset keeps repeats, so a monster count drawn twice would make the final comparison
    // fail instead of disappearing.
    std::multiset<int> counts;
    for (int round = 0; round < 5; ++round) {
        if (round > 0)
            Reload();
        LevelManager& level = lm();
        const int e = level.EnemyAmount;
        // The first four rounds empty the bag of 3, 4, 5 and 6. The fifth finds it empty, refills
        // it and takes one, which leaves three.
        if (round < 4)
            counts.insert(e);
        else
            EXPECT_EQ(w.data().ListRandomAmountEnemy.size(), 3u) << "an empty bag is refilled";
        SCOPED_TRACE("monsters " + std::to_string(e));
        // The base of 20 s covers two monsters and each further one adds 10, so 5 monsters give 20
        // + 3 * 10 = 50, the same as 10 * 5.
        EXPECT_EQ(level.TimeLimit, 10 * e) << "20 s plus 10 per monster over 2";
        EXPECT_GE(level.HostageAmount, 5);
        EXPECT_LE(level.HostageAmount, 7);
        EXPECT_GE(level.DamageNormalBullet, 25);
        EXPECT_LE(level.DamageNormalBullet, 34);
        const auto buildings = Copies("Building");
        EXPECT_GE(buildings.size(), 17u);
        EXPECT_LE(buildings.size(), 24u);
        EXPECT_EQ(level.EnenmyInLevelList.size(), static_cast<size_t>(e));
        EXPECT_EQ(level.HostageInLevelList.size(), static_cast<size_t>(level.HostageAmount));
        EXPECT_EQ(level.enemyDefaultAmount(), e);
        EXPECT_EQ(level.hostageDefaultAmount(), level.HostageAmount);

        // One object per spawn node, and every copy lives in the level's own scene.
        const DataMapTranform& map = layout(SkyboxTopic::CrowdCity);
        // Sets drop duplicates, so a set as large as the number of objects proves that no node was
        // used twice. A failed lookup enters as -1, hence the separate checks for that value.
        std::set<int> enemyNodes, destinations, hostageNodes, buildingNodes;
        for (auto& ref : level.EnenmyInLevelList) {
            Transform& copy = CopyOf(*ref);
            EXPECT_EQ(copy.gameObject().scene(), levelRoot().scene());
            const int node = NodeAt(map.EnemyTransformData, copy);
            ASSERT_GE(node, 0);
            EXPECT_TRUE(copy.rotation() == map.EnemyTransformData[node]->rotation());
            enemyNodes.insert(node);
            destinations.insert(DestinationOf(map.EnemyTargetData, *ref));
            EXPECT_EQ(ref->targetList.size(), 2u) << "a destination set gives all its children";
        }
        for (auto& ref : level.HostageInLevelList) {
            // A hostage stands on its node by its own transform, whereas a monster component has
            // to be followed up to the root of its copy first.
            hostageNodes.insert(NodeAt(map.HostageTransformData, ref->transform()));
            EXPECT_TRUE(ref->hideout) << "every hostage has a hiding place";
        }
        for (GameObject* b : buildings)
            buildingNodes.insert(NodeAt(map.BuildingTransformData, b->transform()));
        EXPECT_EQ(enemyNodes.size(), static_cast<size_t>(e));
        EXPECT_EQ(destinations.size(), static_cast<size_t>(e)) << "destinations do not repeat";
        EXPECT_FALSE(destinations.count(-1));
        EXPECT_EQ(hostageNodes.size(), level.HostageInLevelList.size());
        EXPECT_FALSE(hostageNodes.count(-1));
        EXPECT_EQ(buildingNodes.size(), buildings.size());
        EXPECT_FALSE(buildingNodes.count(-1));

        // Play has not started in this test, so the two counters are written by hand before their
        // texts are read.
        level.UpdateInfoUI(InfoType::KILL);
        level.UpdateInfoUI(InfoType::CASUALTY);
        EXPECT_EQ(top().InfoText(1), std::to_string(e) + "/" + std::to_string(e));
        EXPECT_EQ(top().InfoText(2),
                  std::to_string(level.HostageAmount) + "/" + std::to_string(level.HostageAmount));
    }
    // Each size came up exactly once in four loads, in whatever order the draws gave.
    EXPECT_EQ(counts, (std::multiset<int>{3, 4, 5, 6}));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The draws, replayed on a copy of the engine's generator, in the order the level makes them.
TEST_F(LevelManagerTest, GenerationDrawsInItsFixedOrder) {
    SpineWorld& w = Start(22);
    LevelManager& level = lm();
    // Loading has already generated a population. Emptying the lists makes their indices below
    // match the monsters and hostages of the second generation, in spawning order.
    level.EnenmyInLevelList.clear();
    level.HostageInLevelList.clear();
    level.TimeLimit = 20;
    // Copied before the call because generation takes the drawn count out of the bag. An empty bag
    // is refilled before the draw, so the copy is refilled too.
    auto bag = w.data().ListRandomAmountEnemy;
    if (bag.empty())
        bag = {3, 4, 5, 6};
    // The buildings from loading stay in the scene and have no list to clear, so the new ones are
    // counted as a difference.
    const size_t buildingsBefore = Copies("Building").size();
    // A copy by value, taken right before the call, continues with the same numbers. A draw
    // slipped in between would shift every comparison that follows.
    engine::RandomGenerator replay = w.engine().random();
    level.GenerateMap();

    const DataMapTranform& map = layout(SkyboxTopic::CrowdCity);
    // The upper bound of an integer range is excluded, so this gives 25 to 34. Each call moves the
    // replay one step on, which is why these lines cannot be reordered.
    EXPECT_EQ(level.DamageNormalBullet, replay.Range(25, 35));
    const int e = bag[replay.Range(0, static_cast<int>(bag.size()))];
    ASSERT_EQ(level.EnemyAmount, e);
    EXPECT_EQ(level.HostageAmount, replay.Range(5, 8));
    const int buildings = replay.Range(17, 25);

    std::vector<int> free(map.EnemyTransformData.size()), freeDest(map.EnemyTargetData.size());
    for (size_t i = 0; i < free.size(); ++i)
        free[i] = static_cast<int>(i);
    for (size_t i = 0; i < freeDest.size(); ++i)
        freeDest[i] = static_cast<int>(i);
    // Draws an index into what is still free and removes that entry, keeping the order of the
    // rest. From {0, 1, 2}, drawing index 1 gives 1 and leaves {0, 2}; drawing index 1 again gives
    // 2.
    auto take = [&](std::vector<int>& list) {
        const int at = replay.Range(0, static_cast<int>(list.size()));
        const int v = list[at];
        list.erase(list.begin() + at);
        return v;
    };
    ASSERT_EQ(level.EnenmyInLevelList.size(), static_cast<size_t>(e));
    // The draws for one monster run in this order: template, spawn node, two rolls from 1 to 100,
    // an attack type for attacking patrols, and last the destination set.
    for (int n = 0; n < e; ++n) {
        SCOPED_TRACE("monster " + std::to_string(n));
        BaseEnemy& m = *level.EnenmyInLevelList[n];
        const int t = replay.Range(0, static_cast<int>(enemyTemplates.size()));
        EXPECT_EQ(CopyOf(m).gameObject().name, enemyTemplates[t] + "(Clone)");
        EXPECT_EQ(NodeAt(map.EnemyTransformData, CopyOf(m)), take(free));
        // Both rolls are made before either is used, so the second is drawn even for small kinds,
        // whose way of breaking does not depend on it.
        const int r1 = replay.Range(1, 101);
        const int r2 = replay.Range(1, 101);
        // Only this branch draws again, for the attack type; a draw in the other two would put the
        // replay out of step. Values 0 to 25 out of 0 to 49 choose the kill attack, 26 chances in
        // 50.
        if (r1 <= 50) {
            EXPECT_TRUE(m.isPatrolState && !m.isNoAttack && !m.isIdleState);
            EXPECT_EQ(m.attackType,
                      replay.Range(0, 50) <= 25 ? AttackAnimType::KillAttack : AttackAnimType::BreakAttack);
        } else if (r1 <= 80 || NeverThrows(m) || t == 0) {
            EXPECT_TRUE(m.isNoAttack && m.isPatrolState && !m.isIdleState);
        } else {
            EXPECT_TRUE(m.isIdleState && !m.isPatrolState);
            ASSERT_EQ(m.throwTargetList.size(), 1u);
            EXPECT_EQ(m.throwTargetList[0]->transform().parent(), map.BuildingTransformData[0].get());
        }
        // For larger kinds a roll up to 50 breaks parts only, 51 to 80 parts and body, and above
        // 80 the body only. A roll of 65 therefore sets both flags, except on a small kind, which
        // keeps just the body.
        const bool part = !Small(m) && r2 <= 80;
        const bool body = Small(m) || r2 > 50;
        EXPECT_EQ(m.isDetroyPart, part) << "r2 " << r2;
        EXPECT_EQ(m.isDestroyBody, body) << "r2 " << r2;
        EXPECT_EQ(DestinationOf(map.EnemyTargetData, m), take(freeDest));
    }
    // The same list is reused for the hostage nodes, so it is resized and numbered afresh.
    free.assign(map.HostageTransformData.size(), 0);
    for (size_t i = 0; i < free.size(); ++i)
        free[i] = static_cast<int>(i);
    for (auto& h : level.HostageInLevelList) {
        // The range holds a single value, but the level makes this draw too, so the replay makes
        // it to stay in step.
        replay.Range(0, 1); // the one hostage template
        EXPECT_EQ(NodeAt(map.HostageTransformData, h->transform()), take(free));
        const bool hide = replay.Range(1, 101) <= 60;
        EXPECT_EQ(h->isHideState, hide);
        EXPECT_EQ(h->isIdleState, !hide);
        // The hiding place is drawn without being taken out of the list, so several hostages may
        // share one, unlike spawn nodes.
        EXPECT_EQ(h->hideout.get(), map.HostageTargetData[replay.Range(0, 3)].get());
    }
    EXPECT_EQ(Copies("Building").size(), buildingsBefore + buildings);
}

struct KindRun {
    SkyboxTopic topic;
    bool throwersExpected;
};

// GoogleTest finds this function by overload and uses it to describe a failing row; without it the
// struct would be printed as raw bytes.
void PrintTo(const KindRun& run, std::ostream* os) {
    *os << "theme " << static_cast<int>(run.topic);
}

// LevelWorld is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class GeneratedKindsTest : public LevelWorld, public ::testing::WithParamInterface<KindRun> {};

// Many monsters drawn on one layout: who may throw and who may break limb by limb.
TEST_P(GeneratedKindsTest, ThrowersAndLimbBreakingFollowTheKindTable) {
    // The theme, templates and sizes must be in place before Start, which builds the world from
    // them. Forty nodes and forty destination sets are enough for the forty monsters that each
    // call below asks for.
    topic = GetParam().topic;
    enemyTemplates = {"Fuzzo",    "Blue",     "Bunny", "CoinFuzzo", "ArmorFuzzo", "Baby",   "FlyBaby",
                      "FlyFuzzo", "FlyBunny", "Titan", "Mommy",     "Green",      "Purple", "Orange"};
    sizes.enemyNodes = 40;
    sizes.enemyTargets = 40;
    Start(30);
    LevelManager& level = lm();
    const DataMapTranform& map = layout(topic);
    // Fifteen calls ask for 600 monsters, about 43 for each of the 14 templates, so a kind or a
    // way of breaking that is allowed is practically certain to turn up.
    for (int call = 0; call < 15; ++call)
        level.GenerateObject(40, level.EnemyData, map.EnemyTransformData, GenType::ENEMY);
    int throwers = 0, parts = 0, boths = 0;
    std::set<std::string> kinds;
    for (auto& ref : level.EnenmyInLevelList) {
        BaseEnemy& m = *ref;
        const std::string name = CopyOf(m).gameObject().name;
        kinds.insert(name);
        if (m.isIdleState) {
            // On Beach a single idle monster fails here, so the count after the loop matters for
            // the other theme alone.
            ++throwers;
            EXPECT_TRUE(GetParam().throwersExpected) << name << " throws on Beach";
            EXPECT_FALSE(NeverThrows(m)) << name << " never throws";
            EXPECT_NE(name, "Fuzzo(Clone)") << "the first template never throws";
        }
        if (Small(m)) {
            EXPECT_TRUE(m.isDestroyBody && !m.isDetroyPart) << name << " only breaks as a body";
        } else {
            // A bool adds 0 or 1. Monsters that break only as a body are counted in neither total.
            parts += m.isDetroyPart && !m.isDestroyBody;
            boths += m.isDetroyPart && m.isDestroyBody;
        }
    }
    EXPECT_EQ(kinds.size(), 14u);
    if (GetParam().throwersExpected) {
        EXPECT_GT(throwers, 0);
    }
    EXPECT_GT(parts, 0);
    EXPECT_GT(boths, 0);
}

INSTANTIATE_TEST_SUITE_P(Themes, GeneratedKindsTest,
                         ::testing::Values(KindRun{SkyboxTopic::CrowdCity, true},
                                           KindRun{SkyboxTopic::Beach, false}),
                         [](const auto& info) {
                             // GoogleTest needs a distinct name for each row, and the flag differs
                             // between the two.
                             return info.param.throwersExpected ? "CrowdCity" : "Beach";
                         });

// Level 20 is the last one left as authored: the count and the 20 s limit stay, and both the
// monster list and the buildings remain empty.
TEST_F(LevelManagerTest, LevelsUpToTwentyKeepTheirAuthoredPopulation) {
    authoredEnemies = 4;
    Start(20);
    EXPECT_EQ(lm().EnemyAmount, 4);
    EXPECT_EQ(lm().TimeLimit, 20);
    EXPECT_TRUE(lm().EnenmyInLevelList.empty());
    EXPECT_TRUE(Copies("Building").empty());
}

TEST_F(LevelManagerTest, BonusLevelsGenerateOnlyFourOrFiveMonsters) {
    bonus = true;
    authoredHostages = 2;
    Start(24);
    LevelManager& level = lm();
    // The draw is not replayed here, so either size is accepted and the list is compared with
    // whichever came up.
    EXPECT_TRUE(level.EnemyAmount == 4 || level.EnemyAmount == 5);
    EXPECT_EQ(level.EnenmyInLevelList.size(), static_cast<size_t>(level.EnemyAmount));
    EXPECT_EQ(level.HostageAmount, 2) << "hostages stay as authored";
    EXPECT_TRUE(level.HostageInLevelList.empty());
    EXPECT_TRUE(Copies("Building").empty());
    // The limit stays at the authored 20 s; an ordinary generated level with 4 monsters would have
    // 40.
    EXPECT_EQ(level.TimeLimit, 20);
}

// A short layout places what fits, keeps the counters true to what stands in the level and
// still hands the level over.
TEST_F(LevelManagerTest, ShortLayoutsPlaceWhatFitsAndReportIt) {
    // Every node count lies below the smallest possible draw: 2 against at least 3 monsters, 3
    // against 5 hostages and 4 against 17 buildings. The level therefore runs short whatever the
    // generator gives.
    sizes.enemyNodes = 2;
    sizes.enemyTargets = 1;
    sizes.hostageNodes = 3;
    sizes.buildingNodes = 4;
    Start(25);
    LevelManager& level = lm();
    EXPECT_EQ(level.EnemyAmount, 2);
    EXPECT_EQ(level.enemyDefaultAmount(), 2);
    EXPECT_EQ(level.HostageAmount, 3);
    EXPECT_EQ(Copies("Building").size(), 4u);
    // Two monsters stand in the level with a single destination set between them, so the set has
    // to be used a second time.
    ASSERT_EQ(level.EnenmyInLevelList.size(), 2u);
    for (auto& m : level.EnenmyInLevelList)
        EXPECT_EQ(m->targetList.size(), 2u) << "a monster beyond the destination sets still gets one";
    // Monsters, hostages and buildings each run out of nodes, hence at least three reports.
    EXPECT_GE(errors.size(), 3u);
    EXPECT_EQ(world->stateId(), 0) << "the level is handed over all the same";
}

TEST_F(LevelManagerTest, MissingLayoutOrTemplatesGenerateNothingButTheLevelStillLoads) {
    withLayouts = false;
    Start(25);
    EXPECT_EQ(lm().EnemyAmount, 0);
    EXPECT_EQ(lm().HostageAmount, 0);
    EXPECT_FALSE(errors.empty());

    // Clearing the errors from loading makes the last check speak for the direct call alone.
    errors.clear();
    lm().EnemyData.clear();
    withLayouts = true;
    // The return value is the number placed: with no templates and no nodes, asking for 3 gives 0
    // and an error.
    EXPECT_EQ(lm().GenerateObject(3, {}, {}, GenType::ENEMY), 0);
    EXPECT_FALSE(errors.empty());
}

// One row of stored values for the theme, and whether the level must come up themed.
struct HalloweenCase {
    int level;
    int counter;
    bool flag;
    bool themed;
};

void PrintTo(const HalloweenCase& c, std::ostream* os) {
    *os << "level " << c.level << ", counter " << c.counter << ", flag " << c.flag;
}

class HalloweenTest : public LevelWorld, public ::testing::WithParamInterface<HalloweenCase> {};

TEST_P(HalloweenTest, ThemeFollowsLevelCounterAndFlag) {
    const HalloweenCase c = GetParam();
    topic = SkyboxTopic::Beach;
    {
        // The stored values the level reads, written before the game starts.
        auto prefs = engine::Prefs::Open(dataDir.path() / "prefs.db");
        // The inner block lets go of this handle on the store before Start runs.
        prefs->SetInt("ProcessHalloweenTheme", c.counter);
        prefs->SetInt("HALLOWEEN_THEME", c.flag ? 1 : 0);
    }
    SpineWorld& w = Start(c.level);
    EXPECT_EQ(w.gm()->IsHalloweenTheme, c.themed);
    EXPECT_EQ(ActiveScene()->skybox, c.themed ? "sky/Halloween" : "sky/Beach");
    EXPECT_EQ(lm().pumpkins->activeSelf(), c.themed);
    EXPECT_EQ(lm().bats->activeSelf(), c.themed);
    EXPECT_EQ(lm().skyboxTopic, SkyboxTopic::Beach) << "the layout keeps the authored theme";
    // No row has counter 1 without the flag, the one case that draws at random, so the counter
    // must stay as stored.
    EXPECT_EQ(w.data().GetProcessHalloweenTheme(), c.counter);
}

// Levels 1 and 2 are themed without the flag. In the later rows the flag decides: a counter of 0
// or 2 without it gives no theme.
INSTANTIATE_TEST_SUITE_P(Levels, HalloweenTest,
                         ::testing::Values(HalloweenCase{1, 0, false, true}, HalloweenCase{2, 3, false, true},
                                           HalloweenCase{3, 0, false, false},
                                           HalloweenCase{3, 2, false, false}, HalloweenCase{5, 0, true, true},
                                           HalloweenCase{25, 1, true, true}));

// Counter 1 without the flag draws once: the theme and the flag, or neither and the counter reset.
TEST_F(LevelManagerTest, HalloweenDrawSetsTheFlagOrResetsTheCounter) {
    SpineWorld& w = Start(7);
    PlayerDataManager& data = w.data();
    std::set<bool> outcomes;
    // Repeats until both outcomes have been seen. With 26 chances in 50 for the theme, forty equal
    // results in a row are practically impossible, so the limit only stops an endless loop.
    for (int attempt = 0; attempt < 40 && outcomes.size() < 2; ++attempt) {
        // A themed attempt leaves its flag, sky and pumpkins behind, so each attempt first goes
        // back to an undecided, unthemed level.
        data.SetProcessHalloweenTheme(1);
        data.SetHasHalloweenTheme(false);
        lm().LoadSkyboxFollowLevelTopic(SkyboxTopic::CrowdCity);
        lm().pumpkins->SetActive(false);
        // Copied after the reset and right before the draw, so the one replayed number is the one
        // the level uses.
        engine::RandomGenerator replay = w.engine().random();
        lm().RandomHalloweenTheme();
        const bool themed = replay.Range(0, 50) <= 25;
        outcomes.insert(themed);
        EXPECT_EQ(data.GetHasHalloweenTheme(), themed);
        EXPECT_EQ(data.GetProcessHalloweenTheme(), themed ? 1 : 0);
        EXPECT_EQ(w.gm()->IsHalloweenTheme, themed);
        EXPECT_EQ(lm().pumpkins->activeSelf(), themed);
        EXPECT_EQ(ActiveScene()->skybox, themed ? "sky/Halloween" : "sky/City");
        w.Step();
    }
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(LevelManagerTest, StartUpPlacesTheCameraAndShowsThePlayButton) {
    SpineWorld& w = Start(4);
    EXPECT_TRUE(Near(w.gm()->MainCamera()->transform().position(), Vector3(0, 11, -25)));
    EXPECT_TRUE(w.ui()->UiMainLobby->BtnPlay()->gameObject().activeSelf());
    EXPECT_EQ(ActiveScene()->skybox, "sky/City");
}

// The first decision holds: a hostage loss or the time-out after a win changes nothing, and
// a win after a loss does not carry the time limit over.
TEST_F(LevelManagerTest, TheFirstDecisionHolds) {
    SpineWorld& w = Start(4);
    w.gm()->StartCurrentLevel();
    w.Step();
    // Slow motion is set by hand as a marker: a loss that counts puts the time scale back to 1, so
    // a scale still at 0.05 shows that the later loss was ignored.
    engine::Time::SetTimeScale(0.05f);
    lm().EndGame(LevelResult::Win);
    lm().HostageAmount = 0;
    lm().EndGame(LevelResult::Lose); // the last hostage dies too
    EXPECT_EQ(lm().CheckGameResult(), LevelResult::Win);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.05f) << "a later loss does not leave slow motion";
    EXPECT_TRUE(w.data().GetNextLevel());
    engine::Time::SetTimeScale(1);
    // Waits two seconds beyond the limit, 22 s for a limit of 20, so the time-out really happens
    // after the win.
    w.StepSeconds(lm().TimeLimit + 2.0); // the countdown runs out as well
    EXPECT_EQ(lm().CheckGameResult(), LevelResult::Win);
    EXPECT_EQ(w.stateId(), 3);

    // The flag set by the first win is cleared and the level reopened, so the second half starts
    // undecided and can show that a refused win does not set the flag again.
    w.data().SetNextLevel(false);
    lm().Revive();
    engine::Time::SetTimeScale(0.05f);
    lm().EndGame(LevelResult::Lose);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "a loss leaves slow motion";
    lm().EndGame(LevelResult::Win);
    EXPECT_EQ(lm().CheckGameResult(), LevelResult::Lose);
    EXPECT_FALSE(w.data().GetNextLevel());
}

TEST_F(LevelManagerTest, ReviveBringsEveryHostageBackAndKeepsTheKills) {
    // Level 26 generates its population, so there are real hostages to kill and at least 3
    // monsters; taking two off the count leaves one or more.
    SpineWorld& w = Start(26);
    LevelManager& level = lm();
    const int monsters = level.EnemyAmount;
    const int hostages = level.HostageAmount;
    w.gm()->StartCurrentLevel();
    w.Step();
    EXPECT_EQ(top().InfoText(1), std::to_string(monsters) + "/" + std::to_string(monsters));
    // Two kills are imitated by lowering the counter, which does not redraw the text, so the
    // update call must follow. With 5 monsters the text becomes 3/5, and it has to read the same
    // after the revival.
    level.EnemyAmount -= 2;
    level.UpdateInfoUI(InfoType::KILL);
    // Every hostage dies, which counts each down and loses the level.
    for (auto& h : level.HostageInLevelList)
        h->ChangeHostageState(HostageState::Die);
    // The test does not end the level itself: each death lowers the count, and reaching zero
    // brings the loss.
    EXPECT_EQ(level.HostageAmount, 0);
    EXPECT_EQ(top().InfoText(2), "0/" + std::to_string(hostages));
    EXPECT_EQ(level.CheckGameResult(), LevelResult::Lose);
    // Gives the lost level 0.6 s to move on before the player asks to be revived.
    w.StepSeconds(0.6);
    w.gm()->Revive();
    EXPECT_EQ(level.CheckGameResult(), LevelResult::NotDecided);
    EXPECT_FALSE(level.isDecided());
    for (auto& h : level.HostageInLevelList)
        EXPECT_FALSE(h->m_isDieState);
    EXPECT_EQ(level.HostageAmount, hostages);
    EXPECT_EQ(top().InfoText(2), std::to_string(hostages) + "/" + std::to_string(hostages));
    EXPECT_EQ(top().InfoText(1), std::to_string(monsters - 2) + "/" + std::to_string(monsters));
    level.EndGame(LevelResult::Win);
    EXPECT_EQ(level.CheckGameResult(), LevelResult::Win) << "a revived level can be decided again";
}

TEST_F(LevelManagerTest, WarningPopupPulsesForOnePointEightSecondsAndEndsAtSevenTenths) {
    showWarning = true;
    warningIcon = TypeEnemyIcon::Mommy; // icon 1
    SpineWorld& w = Start(6);
    w.gm()->StartCurrentLevel();
    PlayerController& player = *w.player();
    EXPECT_TRUE(player.IsShowEnemyPopup);
    EXPECT_TRUE(popup().gameObject().activeSelf());
    EXPECT_FALSE(top().IsCoinGroupShown());
    EXPECT_EQ(icon().sprite.id(), "sprites/Icon1");
    EXPECT_FLOAT_EQ(icon().rectTransform()->sizeDelta.x, 41.0f) << "native size";
    // The pulse sits on the popup object itself, and its playing state is checked at both ends of
    // the warning.
    auto* pulse = popup().gameObject().GetComponent<PopupPulseAnimation>();
    EXPECT_TRUE(pulse->IsPlaying());

    w.StepSeconds(0.3);
    EXPECT_NEAR(popup().color.a, 1.0f, 1e-3f);
    EXPECT_NEAR(icon().color.a, 1.0f, 1e-3f);
    // The steps add up to 1.7 s and then 1.85 s, close on either side of the 1.8 s end, so a
    // noticeably shorter or longer pulse fails.
    w.StepSeconds(1.4); // 1.7 s in
    EXPECT_TRUE(popup().gameObject().activeSelf());
    EXPECT_TRUE(player.IsShowEnemyPopup);
    w.StepSeconds(0.15); // 1.85 s in
    EXPECT_FALSE(popup().gameObject().activeSelf());
    EXPECT_FALSE(player.IsShowEnemyPopup);
    // The popup must be left at its resting opacity and scale, ready for the next warning, with
    // the other colour channels untouched.
    EXPECT_FLOAT_EQ(popup().color.a, 0.7f);
    EXPECT_FLOAT_EQ(icon().color.a, 0.7f);
    EXPECT_FLOAT_EQ(popup().color.g, 0.5f) << "only the opacity changes";
    EXPECT_FLOAT_EQ(icon().color.b, 0.6f);
    EXPECT_TRUE(Near(popup().transform().localScale(), Vector3(0.7f, 0.7f, 0.7f)));
    EXPECT_FALSE(pulse->IsPlaying());
    EXPECT_TRUE(top().IsInfoShown());
    EXPECT_TRUE(top().IsCoinGroupShown());
    EXPECT_TRUE(errors.empty());
}

TEST_F(LevelManagerTest, WarningPopupWithoutAnIconOrItsLevelStillHandsTheInputBack) {
    showWarning = true;
    warningIcon = TypeEnemyIcon::Vasto; // beyond the three icons
    SpineWorld& w = Start(6);
    w.gm()->StartCurrentLevel();
    EXPECT_TRUE(w.player()->IsShowEnemyPopup);
    EXPECT_FALSE(errors.empty());
    // Half a second is well inside the 1.8 s pulse, so the popup is still up when its level goes
    // away.
    w.StepSeconds(0.5);
    w.gm()->ReplayLevel(); // the level is replaced while its warning shows
    ASSERT_TRUE(w.StepUntilLobby());
    // The blocked input, the visible popup and its opacity must all be put back although the pulse
    // did not reach its end.
    EXPECT_FALSE(w.player()->IsShowEnemyPopup);
    EXPECT_FALSE(popup().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(popup().color.a, 0.7f);
}

TEST_F(LevelManagerTest, AWarningWithNoPopupToShowLeavesTheCountersUp) {
    showWarning = true;
    SpineWorld& w = Start(6);
    // The popup is removed after loading but before play starts, so the warning is still requested
    // and finds nothing to show.
    top().WarningPopup.reset();
    w.gm()->StartCurrentLevel();
    EXPECT_TRUE(top().IsInfoShown()) << "the in-game entry hid them for a popup that never comes";
    EXPECT_FALSE(w.player()->IsShowEnemyPopup);
    EXPECT_FALSE(errors.empty());
}

} // namespace
