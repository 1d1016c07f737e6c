// The shipped levels as the game loads them: every hand-made level's monsters and hostages are
// placed where they can walk, set up the way generation would set them up, and counted by the
// level's own counters; generated levels fill themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "app/GameRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/Baby.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/BaseHostage.h"
#include "game/enemies/FlyBaby.h"
#include "game/enemies/FlyFuzzo.h"
#include "game/enemies/Green.h"
#include "game/enemies/Mommy.h"
#include "game/enemies/Orange.h"
#include "game/enemies/Purple.h"
#include "game/enemies/Titan.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace {

// Shares one headless runtime among the tests of the suite, so a Load call replaces the level that
// an earlier one left behind. The members are static because SetUpTestSuite and TearDownTestSuite
// run once, without a fixture object.
class ShippedLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The random suffix keeps test runs on the same machine from sharing saved data.
        dir_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                         ("plush-levels-" + std::to_string(std::random_device{}())));
        CommandLine options;
        options.headless = true;
        options.dataDir = *dir_;
        std::string error;
        // Ownership passes to the raw static pointer, and TearDownTestSuite deletes it.
        runtime_ = GameRuntime::Create(options, error).release();
        ASSERT_NE(runtime_, nullptr) << error;
        ASSERT_TRUE(runtime_->StartGame(error)) << error;
    }
    static void TearDownTestSuite() {
        // The runtime goes before its directory, so files it has open or writes while shutting
        // down are not left behind.
        delete runtime_;
        runtime_ = nullptr;
        std::filesystem::remove_all(*dir_);
        delete dir_;
    }

    // Level `level` from the request to its lobby, as the game loads it.
    static LevelManager* Load(int level) {
        GameManager* gm = GameManager::Instance();
        if (!gm)
            return nullptr;
        // The level number is stored first and LoadLevel then makes the request; the load itself
        // advances with the ticks below.
        gm->DataLevel().level = level;
        gm->LoadLevel();
        // Waits at most 240 frames and then returns null, so a stuck load fails the caller's
        // assertion instead of hanging.
        for (int frame = 0; frame < 240; ++frame) {
            runtime_->Tick();
            // All three must hold: loading has ended, a level manager exists and the lobby has
            // been entered. Ticking before the test gives the new request at least one frame.
            if (!gm->IsLevelLoading() && gm->CurrentLevelManager() && gm->IsLobbyState)
                return gm->CurrentLevelManager();
        }
        return nullptr;
    }

    // Kinds that must not be set up as throwers. The casts also match classes derived from these,
    // so a new subclass falls under the same rule.
    static bool NeverThrows(const BaseEnemy& e) {
        return dynamic_cast<const Baby*>(&e) || dynamic_cast<const FlyFuzzo*>(&e) ||
               dynamic_cast<const Titan*>(&e) || dynamic_cast<const Mommy*>(&e) ||
               dynamic_cast<const Green*>(&e) || dynamic_cast<const Purple*>(&e) ||
               dynamic_cast<const Orange*>(&e);
    }
    // Overlaps with NeverThrows but is not the same set: FlyBaby is small yet may throw, while
    // FlyFuzzo, Titan and Mommy never throw and are not small.
    static bool IsSmall(const BaseEnemy& e) {
        return dynamic_cast<const Baby*>(&e) || dynamic_cast<const FlyBaby*>(&e) ||
               dynamic_cast<const Green*>(&e) || dynamic_cast<const Purple*>(&e) ||
               dynamic_cast<const Orange*>(&e);
    }

    static std::filesystem::path* dir_;
    static GameRuntime* runtime_;
};
std::filesystem::path* ShippedLevels::dir_ = nullptr;
GameRuntime* ShippedLevels::runtime_ = nullptr;

// Loads levels 1 to 20 in order, because the monster count of each is compared with the level
// before.
TEST_F(ShippedLevels, HandMadeLevelsPlaceTheirPopulationWhereItCanWalk) {
    int previousMonsters = 0;
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelManager* lm = Load(level);
        ASSERT_NE(lm, nullptr);
        EXPECT_FALSE(lm->EnemyData.empty());
        EXPECT_FALSE(lm->HostageData.empty());
        EXPECT_FALSE(lm->BuildingData.empty());

        ASSERT_GT(lm->EnemyAmount, 0);
        // The counter and the list must agree.
        EXPECT_EQ(lm->EnenmyInLevelList.size(), static_cast<std::size_t>(lm->EnemyAmount));
        // A drop of one monster is allowed: after a level with 8, 7 passes and 6 fails. Level 1
        // compares with -1 and so cannot fail here.
        EXPECT_GE(lm->EnemyAmount, previousMonsters - 1) << "difficulty falls back too far";
        previousMonsters = lm->EnemyAmount;
        for (const auto& ref : lm->EnenmyInLevelList) {
            BaseEnemy* e = ref.get();
            ASSERT_NE(e, nullptr);
            SCOPED_TRACE(e->gameObject().name);
            EXPECT_TRUE(e->gameObject().activeInHierarchy());
            // Idle monsters are the throwers and need targets to throw at; the others must patrol,
            // which takes at least two points to walk between.
            if (e->isIdleState) {
                EXPECT_NE(lm->skyboxTopic, SkyboxTopic::Beach) << "a thrower by the sea";
                EXPECT_FALSE(NeverThrows(*e));
                EXPECT_FALSE(e->throwTargetList.empty());
                for (const auto& t : e->throwTargetList)
                    EXPECT_NE(t.get(), nullptr);
            } else {
                EXPECT_TRUE(e->isPatrolState);
                EXPECT_GE(e->targetList.size(), 2u);
                for (const auto& t : e->targetList)
                    EXPECT_NE(t.get(), nullptr);
            }
            if (IsSmall(*e)) {
                EXPECT_FALSE(e->isDetroyPart) << "small kinds break as a whole";
            }
            // The agent may sit on a child object, so the search covers the hierarchy below the
            // monster.
            auto* agent = e->gameObject().GetComponentInChildren<engine::NavMeshAgent>(false);
            ASSERT_NE(agent, nullptr);
            EXPECT_TRUE(agent->isOnNavMesh()) << "placed off the walkable ground";
        }

        ASSERT_GT(lm->HostageAmount, 0);
        EXPECT_EQ(lm->HostageInLevelList.size(), static_cast<std::size_t>(lm->HostageAmount));
        // The limit must be below the number present: with 4 hostages it can be 3 at most.
        EXPECT_LT(lm->HostageDeathLimit, lm->HostageAmount);
        for (const auto& ref : lm->HostageInLevelList) {
            BaseHostage* h = ref.get();
            ASSERT_NE(h, nullptr);
            SCOPED_TRACE(h->gameObject().name);
            // Comparing two flags for inequality demands that exactly one is set, so a hostage is
            // either hiding or idle, not both or neither.
            EXPECT_NE(h->isHideState, h->isIdleState);
            if (h->isHideState) {
                EXPECT_NE(h->hideout.get(), nullptr);
            }
        }
    }
}

// Samples levels past the 20 hand-made ones. Their population is generated, so the monster count
// is checked as a range from 3 to 6 and not as a fixed number.
TEST_F(ShippedLevels, GeneratedLevelsFillThemselvesFromTheirTemplates) {
    for (int level : {21, 24, 30}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelManager* lm = Load(level);
        ASSERT_NE(lm, nullptr);
        EXPECT_GE(lm->EnemyAmount, 3);
        EXPECT_LE(lm->EnemyAmount, 6);
        EXPECT_EQ(lm->EnenmyInLevelList.size(), static_cast<std::size_t>(lm->EnemyAmount));
        EXPECT_EQ(lm->HostageInLevelList.size(), static_cast<std::size_t>(lm->HostageAmount));
        // An empty reference still counts towards the list size, so the size checks above would
        // not reveal it.
        for (const auto& ref : lm->EnenmyInLevelList)
            ASSERT_NE(ref.get(), nullptr);
    }
}

} // namespace
