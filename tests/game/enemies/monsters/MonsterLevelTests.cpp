// Monsters in a shipped level of the running game: each death reaches the level manager and the
// top bar's kill counter, the last one wins the level, and the slow-motion last shot reaches the
// real countdown, top bar, gun, player and time controller.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/combat/cameras/TimeController.h"
#include "game/combat/guns/BaseGun.h"
#include "game/combat/player/PlayerController.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/UiController.h"
#include "game/ui/screens/UiTop.h"
#include "tests/support/RunningGame.h"

namespace {

class MonsterLevelTest : public ::testing::Test {
protected:
    // Level 1 loaded and in play.
    LevelManager* Play() {
        LevelManager* lm = game.Load(LevelType::NormalLevel, 1);
        if (!lm)
            return nullptr;
        GameManager* gm = GameManager::Instance();
        gm->StartCurrentLevel();
        // Play does not begin at once after StartCurrentLevel, so the game is stepped until the
        // flag is set, for at most 120 steps; a level that never starts then fails the test and
        // does not hang it.
        for (int i = 0; i < 120 && !gm->IsStartGame; ++i)
            game.Run(1);
        return gm->IsStartGame ? lm : nullptr;
    }
    // Returns a separate list of plain pointers without the empty entries, so the indexes used by
    // the tests stay the same while monsters die.
    std::vector<BaseEnemy*> Monsters(LevelManager& lm) {
        std::vector<BaseEnemy*> out;
        for (const auto& m : lm.EnenmyInLevelList)
            if (m)
                out.push_back(m.get());
        return out;
    }
    static std::string KillText() {
        // The kill counter is the second info text. Any missing link gives an empty string, which
        // fails the comparison without a crash.
        UiTop* top = GameManager::Instance()->UiController()->UiTop.get();
        return top && top->InfoUITexts.size() > 1 && top->InfoUITexts[1] ? top->InfoUITexts[1]->text : "";
    }

    RunningGame game;
};

TEST_F(MonsterLevelTest, EveryDeathCountsOnTheTopBarAndTheLastOneWinsTheLevel) {
    LevelManager* lm = Play();
    ASSERT_NE(lm, nullptr);
    std::vector<BaseEnemy*> monsters = Monsters(*lm);
    ASSERT_GE(monsters.size(), 2u);
    ASSERT_EQ(lm->EnemyAmount, static_cast<int>(monsters.size()));
    const std::string total = std::to_string(monsters.size());

    monsters[0]->TakeDamage(100, "Spine");
    // A repeated death check on a dead monster must not lower the count a second time.
    monsters[0]->CheckToDie();
    game.Run(2);
    EXPECT_EQ(lm->EnemyAmount, static_cast<int>(monsters.size()) - 1);
    // The counter shows monsters left over the total: with five in the level it reads "4/5" after
    // the first death.
    EXPECT_EQ(KillText(), std::to_string(monsters.size() - 1) + "/" + total);
    EXPECT_EQ(lm->Result, LevelResult::NotDecided);
    EXPECT_TRUE(monsters[1]->gameObject().activeInHierarchy()); // the others stay

    // Starts at 1 because monster 0 is already dead. The win must come from the last of these
    // deaths.
    for (std::size_t i = 1; i < monsters.size(); ++i)
        monsters[i]->TakeDamage(100, "Neck");
    game.Run(2);
    EXPECT_EQ(lm->EnemyAmount, 0);
    EXPECT_EQ(lm->Result, LevelResult::Win);
}

TEST_F(MonsterLevelTest, TheLastShotHidesTheRigAndStartsTheSlowMotionUntilTheBulletArrives) {
    LevelManager* lm = Play();
    ASSERT_NE(lm, nullptr);
    std::vector<BaseEnemy*> monsters = Monsters(*lm);
    ASSERT_GE(monsters.size(), 2u);
    // Leaves only monster 0 alive, as the last shot needs exactly one monster left.
    for (std::size_t i = 1; i < monsters.size(); ++i)
        monsters[i]->TakeDamage(100, "Spine");
    ASSERT_EQ(lm->EnemyAmount, 1);
    GameManager* gm = GameManager::Instance();
    UiTop* top = gm->UiController()->UiTop.get();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(top->gameObject().activeSelf());

    // Set once the others are dead, so the next lethal hit is the one that meets both conditions.
    lm->IsSlowMotion = true;
    BaseEnemy* last = monsters[0];
    last->TakeDamage(100, "Spine");
    EXPECT_FALSE(last->IsDieState);
    EXPECT_TRUE(lm->IsLastShot);
    EXPECT_FALSE(top->gameObject().activeSelf());
    EXPECT_FALSE(gm->PlayerController()->gameObject().activeSelf());
    // Not every build of the rig has a gun in the player's hands yet.
    if (BaseGun* gun = gm->PlayerController()->SniperGun.get()) {
        EXPECT_FALSE(gun->gameObject().activeSelf());
    }
    ASSERT_NE(gm->TimeController(), nullptr);
    EXPECT_TRUE(gm->TimeController()->gameObject().activeInHierarchy());
    // The hit alone must not decide the level; the win waits for the CheckToDie below, which
    // stands for the bullet's arrival.
    EXPECT_EQ(lm->Result, LevelResult::NotDecided);

    last->CheckToDie();
    game.Run(2);
    EXPECT_EQ(lm->Result, LevelResult::Win);
}

} // namespace
