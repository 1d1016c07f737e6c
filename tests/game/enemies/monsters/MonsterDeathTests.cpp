// How a monster dies: the burst into flying pieces, the hand-off to the level (counted once,
// the win on the last), and the slow-motion last shot that waits for the bullet.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "tests/game/enemies/monsters/MonsterStage.h"

namespace {

class MonsterDeathTest : public MonsterStage {
protected:
    MonsterDeathTest() { game->startGame = false; } // deaths need no play
};

TEST_F(MonsterDeathTest, ALethalHitBurstsTheBodyIntoItsPiecesAndTheMonsterVanishes) {
    // Three monsters, so this death leaves two and must not end the level.
    game->enemyAmount = 3;
    BaseEnemy* m = Make("Fuzzo");
    world.Tick(1);
    // Gathered before the hit, because the death empties the lists.
    std::vector<engine::Ref<engine::GameObject>> pieces;
    for (auto* list : {&m->leftArmPartList, &m->rightArmPartList, &m->leftLegPartList, &m->rightLegPartList,
                       &m->headPart, &m->hipPart})
        pieces.insert(pieces.end(), list->begin(), list->end());
    // Gives the monster a parent, to show that the death switches off the monster's own object and
    // nothing above it.
    engine::GameObject* parent = engine::GameObject::Create("Monsters");
    m->transform().SetParent(&parent->transform());

    m->TakeDamage(100, "Spine");
    EXPECT_TRUE(m->IsDieState);
    EXPECT_FALSE(m->gameObject().activeSelf());
    EXPECT_TRUE(parent->activeSelf()); // the level's node stays
    EXPECT_EQ(m->puppet->state, engine::PuppetState::Dead);
    EXPECT_FALSE(m->enemyAnimator->enabled());
    EXPECT_FALSE(m->enemyAgent->enabled());
    EXPECT_FALSE(m->hpBar->activeSelf());
    // Four limbs of two pieces, one head piece and two hip pieces.
    EXPECT_EQ(pieces.size(), 11u);
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece->name);
        // The monster's object is off by now, so a piece can be active in the hierarchy only if it
        // no longer hangs below it.
        EXPECT_TRUE(piece->activeInHierarchy());
        EXPECT_FALSE(piece->GetComponent<engine::Rigidbody>()->isKinematic());
    }
    EXPECT_TRUE(m->headPart.empty());
    EXPECT_TRUE(m->hipPart.empty());
    EXPECT_EQ(game->enemyAmount, 2);
    EXPECT_EQ(game->InfoUpdates(InfoType::KILL), 1);
    EXPECT_TRUE(game->endings.empty());

    // The burst centre goes off 5 s of game time later.
    Seconds(4.9f);
    // The 5 s wait must go on although the monster that started it is inactive.
    EXPECT_TRUE(m->centerExplosion->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(m->centerExplosion->activeSelf());
}

TEST_F(MonsterDeathTest, EachMonsterCountsOnceAndTheDeathThatLeavesNoneWins) {
    game->enemyAmount = 2;
    BaseEnemy* first = Make("Fuzzo");
    BaseEnemy* second = Make("Fuzzo", {3, 0, 0});
    world.Tick(1);

    // The first call kills and takes the count from 2 to 1; the two after it must change neither
    // the count nor the kill updates.
    first->TakeDamage(100, "Spine");
    first->CheckToDie(); // a bullet arriving at a monster already dead
    first->TakeDamage(100, "Spine");
    EXPECT_EQ(game->enemyAmount, 1);
    EXPECT_EQ(game->InfoUpdates(InfoType::KILL), 1);
    EXPECT_TRUE(game->endings.empty());

    second->TakeDamage(120, "Neck");
    second->CheckToDie();
    EXPECT_EQ(game->enemyAmount, 0);
    EXPECT_EQ(game->InfoUpdates(InfoType::KILL), 2);
    // Compares the whole list, so a second win reported by the extra CheckToDie would fail as
    // well.
    EXPECT_EQ(game->endings, std::vector<LevelResult>{LevelResult::Win});
}

TEST_F(MonsterDeathTest, APieceWithoutAnIntactTwinStillFliesAndIsLogged) {
    BaseEnemy* m = Make("Fuzzo");
    world.Tick(1);
    // Takes the intact head out of the list, so the loose head piece finds no twin to swap with.
    std::erase_if(m->rootPartList, [](const auto& p) { return p->name == "Neck"; });
    // Kept as a pointer because headPart is emptied when the monster dies.
    engine::GameObject* head = m->headPart[0].get();
    m->CheckToDie();
    // Count matches whole lines, so the text must be exact. The message may not be logged as an
    // error, since the stage fails a test that leaves errors behind.
    EXPECT_EQ(Count("Null khong co de an di"), 1);
    EXPECT_TRUE(head->activeInHierarchy());
    EXPECT_EQ(head->transform().parent(), nullptr);
}

TEST_F(MonsterDeathTest, TheLastMonsterInSlowMotionWaitsForTheBulletWithTheLastShotSteps) {
    // Both conditions of the last shot: slow motion is on and this is the only monster left.
    game->slowMotion = true;
    game->enemyAmount = 1;
    BaseEnemy* m = Make("Fuzzo");
    world.Tick(1);

    m->TakeDamage(100, "Neck");
    // Health is used up but the death is put off: the monster stays active and uncounted until
    // CheckToDie is called.
    EXPECT_FALSE(m->IsDieState);
    EXPECT_LE(m->HeathPoint, 0);
    EXPECT_TRUE(m->gameObject().activeSelf());
    EXPECT_TRUE(Logged("Take Damage Last Shot"));
    EXPECT_EQ(game->countdownStops, 1);
    EXPECT_FALSE(m->IsTakeEffectBullet);
    EXPECT_EQ(game->topBar, std::vector<bool>{false});
    EXPECT_EQ(game->readiedBullets, 1);
    EXPECT_FALSE(gun->activeSelf());
    // An ordinary hit turns the ragdoll to Active; here it must be Kinematic, with the animator
    // off and the speed at 0, so the target holds still for the bullet.
    EXPECT_EQ(m->puppet->mode, engine::PuppetMode::Kinematic);
    EXPECT_FALSE(m->puppet->fixTargetTransforms);
    EXPECT_FALSE(m->enemyAnimator->enabled());
    ASSERT_NE(m->checkDieCollider.get(), nullptr);
    EXPECT_TRUE(m->checkDieCollider->enabled());
    EXPECT_FLOAT_EQ(m->enemyAgent->speed, 0);
    EXPECT_EQ(game->slowMotions, 1);
    EXPECT_TRUE(game->lastShot);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(game->enemyAmount, 1);
    EXPECT_TRUE(game->endings.empty());

    // The slow bullet arrives.
    m->TurnOnRigid();
    m->CheckToDie();
    EXPECT_TRUE(m->IsDieState);
    EXPECT_EQ(game->enemyAmount, 0);
    EXPECT_EQ(game->endings, std::vector<LevelResult>{LevelResult::Win});
}

TEST_F(MonsterDeathTest, OutsideTheLastShotALethalHitKillsAtOnce) {
    struct Case {
        const char* name;
        bool slowMotion;
        int enemies;
    };
    // Each case lacks one of the two conditions, so neither slow motion nor being the last is
    // enough alone to delay the death.
    for (const Case& c :
         {Case{"slow motion, two left", true, 2}, Case{"no slow motion, one left", false, 1}}) {
        SCOPED_TRACE(c.name);
        game->slowMotion = c.slowMotion;
        game->enemyAmount = c.enemies;
        game->readiedBullets = 0;
        BaseEnemy* m = Make("Fuzzo");
        world.Tick(1);
        m->TakeDamage(100, "Spine");
        EXPECT_TRUE(m->IsDieState);
        EXPECT_EQ(game->readiedBullets, 0);
        EXPECT_EQ(game->enemyAmount, c.enemies - 1);
    }
}

} // namespace
