// What a monster does by itself once play starts: patrolling from target to target and attacking
// on arrival, walking without attacking, and the idle thrower's loop driven by its clips' events.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/enemies/monsters/MonsterAnimationEvents.h"
#include "tests/game/enemies/monsters/MonsterStage.h"

namespace {

using engine::Vector3;

class MonsterBehaviourTest : public MonsterStage {
protected:
    // Ticks until `done` holds; false after `seconds`.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world.Tick(1);
            if (done())
                return true;
        }
        return false;
    }
    static float Flat(const Vector3& a, const Vector3& b) {
        return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
    }
    // Every active object in the scene named after the thrown template.
    int Thrown(const std::string& name) {
        int count = 0;
        for (engine::GameObject* root :
             engine::SceneManager::Instance().GetActiveScene()->GetRootGameObjects())
            count += root->activeSelf() && root->name.rfind(name, 0) == 0;
        return count;
    }
};

TEST_F(MonsterBehaviourTest, NothingHappensBeforePlayStarts) {
    game->startGame = false;
    BaseEnemy* m = Make("Fuzzo");
    m->SelectState(StateSelection::PATROL);
    m->SetUpDestination(Points({{6, 0, 0}}));
    Seconds(1);
    EXPECT_TRUE(m->isPatrolState);
    EXPECT_EQ(m->m_targetIndex, -1);
}

TEST_F(MonsterBehaviourTest, APatrollerAttacksOnArrivalThenWalksOnAndWrapsToTheFirstTarget) {
    BaseEnemy* m = Make("Fuzzo");
    m->SelectState(StateSelection::PATROL);
    // Far enough that the first permission timer runs out on the way.
    const Vector3 a{12, 0, 0}, b{12, 0, 6};
    m->SetUpDestination(Points({a, b}));
    world.Tick(1);
    EXPECT_FALSE(m->isPatrolState);
    EXPECT_EQ(m->m_targetIndex, 0);

    // Allowed from the start, it attacks on its first arrival.
    ASSERT_TRUE(RunUntil([&] { return !m->m_isAttackState; }, 8));
    EXPECT_LT(Flat(m->transform().position(), a), 1.0f);
    EXPECT_FLOAT_EQ(m->enemyAgent->speed, 0);
    EXPECT_EQ(m->m_targetIndex, 0);

    // 1.2 s later it sets out for the next target.
    Seconds(1.1f);
    EXPECT_EQ(m->m_targetIndex, 0);
    Seconds(0.2f);
    EXPECT_EQ(m->m_targetIndex, 1);
    EXPECT_FLOAT_EQ(m->enemyAgent->speed, m->speed);

    // It gets there in about 2 s and waits, without turning, for the attack 3 s after setting out.
    int frames = 0;
    bool allowed = false;
    float yawOnArrival = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            if (yawOnArrival < 0 && Flat(m->transform().position(), b) < 0.6f)
                yawOnArrival = m->transform().eulerAngles().y;
            allowed = allowed || m->m_isAttackState;
            return allowed && !m->m_isAttackState;
        },
        8));
    EXPECT_GE(frames, 170);
    EXPECT_LT(Flat(m->transform().position(), b), 1.0f);
    EXPECT_NEAR(m->transform().eulerAngles().y, yawOnArrival, 1.0f);

    // From the last target back to the first.
    Seconds(1.3f);
    EXPECT_EQ(m->m_targetIndex, 0);
    EXPECT_LT(Flat(m->enemyAgent->destination(), a), 0.5f);
}

TEST_F(MonsterBehaviourTest, AWalkerWithoutAttackOrWithItsRightArmGoneNeverAttacks) {
    for (bool brokenArm : {false, true}) {
        SCOPED_TRACE(brokenArm ? "right arm broken" : "no attack");
        game->enemyAmount = 2;
        BaseEnemy* m = Make("Fuzzo", {0, 0, brokenArm ? -10.0f : 10.0f});
        const Vector3 at = m->transform().position();
        m->SelectState(brokenArm ? StateSelection::PATROL : StateSelection::NO_ATTACK);
        m->SelectDestroy(DestroySelection::PART);
        m->SetUpDestination(Points({at + Vector3{5, 0, 0}, at + Vector3{5, 0, 4}}));
        world.Tick(1);
        if (brokenArm)
            m->TakeDamage(10, "RightArm");
        // Round the two targets and back: arrivals without a single attack.
        ASSERT_TRUE(RunUntil([&] { return m->m_targetIndex == 1; }, 10));
        ASSERT_TRUE(RunUntil([&] { return m->m_targetIndex == 0; }, 10));
        EXPECT_TRUE(m->m_isAttackState);
    }
}

TEST_F(MonsterBehaviourTest, AnIdleThrowerThrowsAtItsTargetAgainTwoToFiveSecondsAfterEachThrow) {
    BaseEnemy* m = Make("Fuzzo");
    m->SelectState(StateSelection::IDLE);
    m->SetUpThrowTarget(Points({{0, 0, 12}}));
    const std::string rock = m->throwndObjectTemplate.get()->rootName();

    // The first trigger starts the throw clip; its release event throws.
    world.Tick(1);
    EXPECT_TRUE(m->m_isThrowState);
    ASSERT_TRUE(RunUntil([&] { return Thrown(rock) == 1; }, 1.5f));
    EXPECT_TRUE(m->m_isThrowState);
    EXPECT_FALSE(m->isDetroyPart);

    // The clip's end asks for the next throw after 2 to 5 s.
    Seconds(1.9f);
    EXPECT_EQ(Thrown(rock), 1);
    ASSERT_TRUE(RunUntil([&] { return Thrown(rock) == 2; }, 4.5f));
    EXPECT_LT(Flat(m->transform().position(), {}), 0.1f); // it stays in place
}

TEST_F(MonsterBehaviourTest, AThrowTurnsTheMonsterAndLaunchesTheObjectUpAndTowardsTheTarget) {
    game->startGame = false; // only the throw moves it
    BaseEnemy* m = Make("Fuzzo");
    m->SetUpThrowTarget(Points({{12, 0, 0}}));
    world.Tick(1);
    m->ThrowingObject();
    engine::GameObject* thrown = nullptr;
    for (engine::GameObject* root : engine::SceneManager::Instance().GetActiveScene()->GetRootGameObjects())
        if (root->GetComponent<engine::Rigidbody>() && root != &m->gameObject() && root->activeSelf())
            thrown = root;
    ASSERT_NE(thrown, nullptr);
    auto* body = thrown->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    const Vector3 v = body->velocity();
    EXPECT_NEAR(v.y, m->throwUpValue, 1.0f);
    EXPECT_GT(v.x, 2.5f); // about distance / 3 towards the target
    EXPECT_LT(std::abs(v.z), 0.5f);
    EXPECT_TRUE(m->m_isThrowState);
    Seconds(0.7f);
    EXPECT_NEAR(m->transform().eulerAngles().y, 90, 3);
}

TEST_F(MonsterBehaviourTest, AThrowerWithoutTargetsDoesNotThrow) {
    game->startGame = false;
    BaseEnemy* m = Make("Fuzzo");
    world.Tick(1);
    const int before =
        static_cast<int>(engine::SceneManager::Instance().GetActiveScene()->GetRootGameObjects().size());
    m->ThrowingObject();
    EXPECT_EQ(
        static_cast<int>(engine::SceneManager::Instance().GetActiveScene()->GetRootGameObjects().size()),
        before);
}

TEST_F(MonsterBehaviourTest, TheBalanceEventsStopAndRestartTheWalkThroughTheModelsRelay) {
    game->startGame = false;
    BaseEnemy* m = Make("Fuzzo");
    world.Tick(1);
    auto* relay = m->modelEnemy->GetComponent<MonsterAnimationEvents>();
    ASSERT_NE(relay, nullptr);
    EXPECT_TRUE(relay->OnAnimationEvent("LoseBlance", {}));
    EXPECT_FLOAT_EQ(m->enemyAgent->speed, 0);
    EXPECT_TRUE(relay->OnAnimationEvent("GetUp", {}));
    EXPECT_FLOAT_EQ(m->enemyAgent->speed, m->speed);
    EXPECT_EQ(Count("LoseBlance"), 1);
    EXPECT_EQ(Count("GetUp"), 1);
    EXPECT_FALSE(relay->OnAnimationEvent("Dance", {}));
}

} // namespace
