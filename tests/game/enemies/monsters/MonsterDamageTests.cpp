// How hits hurt a monster: health and the head-shot ratio, limbs that break off with their
// clips, the spin by limb, the limp ragdoll and the get-up 4 s after the last hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/physics/Collider.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "tests/game/enemies/monsters/MonsterStage.h"

namespace {

using engine::Vector3;

// The hits are direct TakeDamage calls that carry a damage number and a part name, so no bullet,
// gun or collision takes part. Most tests take a monster from Breakable, hit it, and read the
// result straight from its public state; only the bar and the get-up need frames to pass
// afterwards.
class MonsterDamageTest : public MonsterStage {
protected:
    MonsterDamageTest() { game->startGame = false; } // hits need no play
    // A limb-breaking Fuzzo (head-shot ratio 3), two monsters left so no hit ends the level.
    BaseEnemy* Breakable() {
        // Set again on each call, because the table tests call this in a loop and a kill lowers
        // the count: without it a later case could meet the last-monster rules instead of an
        // ordinary death.
        game->enemyAmount = 2;
        BaseEnemy* m = Make("Fuzzo");
        m->SelectDestroy(DestroySelection::PART);
        world.Tick(1);
        return m;
    }
    // The clip that now plays where the controller has the clip of that name.
    std::string ClipOf(const BaseEnemy& m, const char* original) const {
        // Get may give no clip for the name; the empty string then fails the comparison in the
        // test instead of crashing it.
        const engine::AnimationClip* clip = m.animOverrideController->Get(original);
        return clip ? clip->assetId() : "";
    }
    // Reads the expected clip id from the monster's own dataBrokenAnim, indexed by the enum's
    // value, so the tests check which slot was chosen and need no clip paths of their own.
    std::string SlotClip(const BaseEnemy& m, AnimOverrideName slot) const {
        return m.dataBrokenAnim.get()->ClipId(static_cast<int>(slot));
    }
};

struct HitCase {
    const char* name;
    // Damage and part name, applied in order to the same monster.
    std::vector<std::pair<float, const char*>> hits;
    float health;
    bool dead;
};

TEST_F(MonsterDamageTest, HealthFallsByEachHitCappedAtOneHundredWithTheHeadShotRatioOnlyBelowIt) {
    // From 100 health, a 30 on the neck counts as 30 x 3 = 90 and leaves 10. A 34 there would be
    // 102, but the cap makes it 100, so health ends at 0 and not at -2. Health itself has no
    // floor: 40 leaves 60, and 500 capped to 100 then gives -40. Once dead, a further 30 changes
    // nothing.
    const HitCase cases[] = {
        {"body hit", {{40, "Spine"}}, 60, false},
        {"head shot times three", {{30, "Neck"}}, 10, false},
        {"ratio only on the neck", {{30, "Hips"}}, 70, false},
        {"one hundred kills anywhere", {{100, "LeftHand"}}, 0, true},
        {"no ratio at one hundred", {{100, "Neck"}}, 0, true},
        {"ratio result capped", {{34, "Neck"}}, 0, true},
        {"overkill capped at one hundred", {{40, "Spine"}, {500, "Spine"}}, -40, true},
        {"hits on the dead ignored", {{100, "Spine"}, {30, "Spine"}}, 0, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh monster for each case, since damage adds up and a dead one ignores hits.
        BaseEnemy* m = Breakable();
        // The neck figures in the table are worked out for a ratio of 3, so another ratio in the
        // template stops the test here.
        ASSERT_EQ(m->headShotDamageRatio, 3);
        for (const auto& [damage, part] : c.hits)
            m->TakeDamage(damage, part);
        EXPECT_FLOAT_EQ(m->HeathPoint, c.health);
        EXPECT_EQ(m->IsDieState, c.dead);
    }
}

TEST_F(MonsterDamageTest, AHitShowsTheBarAndEasesItsFillToTheHealthLeft) {
    BaseEnemy* m = Breakable();
    EXPECT_FALSE(m->hpBar->activeSelf());
    m->TakeDamage(25, "Spine");
    EXPECT_TRUE(m->hpBar->activeSelf());
    // The fill is read twice: after 0.1 s it must be strictly between full and 0.75, which a jump
    // would fail, and 0.3 s after the hit it must have settled on 0.75, the 75 of 100 health left.
    Seconds(0.1f);
    EXPECT_GT(m->hpImg->fillAmount(), 0.75f);
    EXPECT_LT(m->hpImg->fillAmount(), 1.0f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(m->hpImg->fillAmount(), 0.75f);
}

TEST_F(MonsterDamageTest, OneHitOnALegPieceBreaksTheWholeLegAndTheSecondLegMakesItCrawl) {
    BaseEnemy* m = Breakable();
    // Copied before the hit, because breaking the leg empties the monster's own list and the
    // pieces could not be reached through it afterwards.
    const std::vector<engine::Ref<engine::GameObject>> leg = m->leftLegPartList;
    ASSERT_EQ(leg.size(), 2u);

    m->TakeDamage(10, "LeftLeg");
    EXPECT_TRUE(m->leftLegPartList.empty());
    for (const auto& piece : leg) {
        SCOPED_TRACE(piece->name);
        EXPECT_TRUE(piece->activeSelf());
        EXPECT_EQ(piece->transform().parent(), nullptr); // lives on by itself
        EXPECT_FALSE(piece->GetComponent<engine::Rigidbody>()->isKinematic());
        EXPECT_NE(piece->GetComponent<engine::Collider>(), nullptr);
        EXPECT_EQ(piece->GetComponent<engine::MeshRenderer>()->sharedMaterial()->shaderName(),
                  "MossHeron/StandardBlockXRay");
        // Each loose piece has an intact twin of the same name in rootPartList. The two must swap:
        // the loose one is shown and the intact one hidden, or the limb would be seen twice.
        for (const auto& intact : m->rootPartList) {
            if (intact->name == piece->name) {
                EXPECT_FALSE(intact->activeSelf());
            }
        }
    }
    EXPECT_EQ(ClipOf(*m, "Run"), SlotClip(*m, AnimOverrideName::BrokenLeftLeg));
    EXPECT_TRUE(m->m_isBrokenLeftLeg);

    // The run clip is locked against arm breaks once a leg is gone.
    m->TakeDamage(10, "LeftHand");
    // The arm still comes off; only the change of the run clip is held back.
    EXPECT_TRUE(m->leftArmPartList.empty());
    EXPECT_EQ(ClipOf(*m, "Run"), SlotClip(*m, AnimOverrideName::BrokenLeftLeg));

    // The second leg may be hit on any of its parts too. Losing both replaces the one-leg run
    // clip, so the lock that held against the arm does not hold against crawling, and the get-up
    // clip changes with it.
    m->TakeDamage(10, "RightUpLeg");
    EXPECT_TRUE(m->rightLegPartList.empty());
    EXPECT_TRUE(m->m_isBothLegsBroken);
    EXPECT_FLOAT_EQ(m->speed, 1.7f);
    EXPECT_EQ(ClipOf(*m, "Run"), SlotClip(*m, AnimOverrideName::CrawlMove));
    EXPECT_EQ(ClipOf(*m, "Standup"), SlotClip(*m, AnimOverrideName::CrawlUp));
    // The attack clip is checked after an explicit CheckAttackType call; with both legs gone it
    // takes the same crawl clip as the run.
    m->CheckAttackType();
    EXPECT_EQ(ClipOf(*m, "Attack"), SlotClip(*m, AnimOverrideName::CrawlMove));
}

TEST_F(MonsterDamageTest, ArmBreaksChangeTheRunClipAndOnlyTheRightArmEndsTheAttacks) {
    BaseEnemy* left = Breakable();
    left->TakeDamage(10, "LeftArm");
    EXPECT_TRUE(left->leftArmPartList.empty());
    EXPECT_EQ(ClipOf(*left, "Run"), SlotClip(*left, AnimOverrideName::BrokenLeftArm));
    EXPECT_FALSE(left->isNoAttack);

    // A second, whole monster, so the left arm lost above has no influence on the clip chosen for
    // the right one.
    BaseEnemy* right = Breakable();
    right->attackType = AttackAnimType::BreakAttack;
    right->TakeDamage(10, "RightHand");
    EXPECT_TRUE(right->rightArmPartList.empty());
    EXPECT_EQ(ClipOf(*right, "Run"), SlotClip(*right, AnimOverrideName::BrokenRightArm));
    EXPECT_TRUE(right->isNoAttack);
    // A break attack needs the right arm: the attack clip stays the controller's own.
    right->CheckAttackType();
    // This is the clip's own id under the controller's name for it, which shows that no override
    // was put in its place.
    EXPECT_EQ(ClipOf(*right, "Attack"), "anim/monsters/Attack");
}

TEST_F(MonsterDamageTest, HeadAndHipHitsSpinTheRagdollForwardAndRemoveNothing) {
    for (const char* part : {"Neck", "Hips", "Spine"}) {
        SCOPED_TRACE(part);
        BaseEnemy* m = Breakable();
        // Comes before the hit, and no frame runs between the hit and the reading of the angular
        // velocities, so the values are the spin as given, before physics can change it.
        m->TurnOnRigid();
        m->TakeDamage(10, part);
        EXPECT_EQ(m->headPart.size(), 1u);
        EXPECT_EQ(m->hipPart.size(), 2u);
        // The loose head piece is still in its list and still hidden, so nothing was broken off.
        EXPECT_FALSE(m->headPart[0]->activeSelf());
        for (const auto& body : m->EnemyBodies)
            EXPECT_NEAR(body->angularVelocity().z, 300, 1e-3) << body->gameObject().name;
    }
}

TEST_F(MonsterDamageTest, OnlyTheFirstLimbListStillHoldingPiecesIsSearchedForTheSpin) {
    struct Case {
        const char* part;
        std::vector<PartListName> gone; // limbs already broken off
        Vector3 axis;                   // sign of the spin, zero for none
    };
    // The lists are looked at in the order left arm, right arm, left leg, right leg, and the
    // search ends at the first that is not empty. With all limbs on, that is the left arm:
    // "RightArm" is not found in it and gives no spin, while "LeftHand" is found and turns the
    // body about -y. Once the left arm is gone the right arm's list is the one searched, and
    // "RightArm" gives +y.
    const Case cases[] = {
        {"RightArm", {}, {}},
        {"LeftLeg", {}, {}},
        {"LeftHand", {}, {0, -1, 0}},
        {"RightArm", {PartListName::LeftArm}, {0, 1, 0}},
        {"LeftUpLeg", {PartListName::LeftArm, PartListName::RightArm}, {1, 0, 0}},
        {"RightLeg", {PartListName::LeftArm, PartListName::RightArm, PartListName::LeftLeg}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        BaseEnemy* m = Breakable();
        // Empties the lists directly instead of hitting the limbs, so no earlier hit leaves a spin
        // on the bodies. Whatever is not one of the two arms falls to the left leg, so a case that
        // lists the right leg as gone would need its own branch.
        for (PartListName limb : c.gone)
            (limb == PartListName::LeftArm    ? m->leftArmPartList
             : limb == PartListName::RightArm ? m->rightArmPartList
                                              : m->leftLegPartList)
                .clear();
        m->TurnOnRigid();
        m->CheckToTorque(c.part);
        for (const auto& body : m->EnemyBodies) {
            const Vector3 w = body->angularVelocity();
            if (c.axis == Vector3{}) {
                EXPECT_LT(w.magnitude(), 1e-4f) << body->gameObject().name;
            } else {
                // Only the direction is fixed, not the strength. The part of w along the axis must
                // be positive and what remains across it almost nothing: for w = (0, -5, 0) and
                // axis (0, -1, 0) the product is 5 and the rest is zero.
                EXPECT_GT(Vector3::Dot(w, c.axis), 0.1f) << body->gameObject().name;
                EXPECT_LT((w - c.axis * Vector3::Dot(w, c.axis)).magnitude(), 1e-3f);
            }
        }
    }
}

TEST_F(MonsterDamageTest, AnIdleThrowerNeverLosesALimb) {
    BaseEnemy* m = Breakable();
    m->SelectState(StateSelection::IDLE);
    // Play has to run for this one, unlike the other tests here, so that the tick lets the idle
    // state take effect before the hits.
    game->startGame = true;
    world.Tick(1);
    m->TakeDamage(10, "LeftArm");
    m->TakeDamage(10, "RightLeg");
    EXPECT_EQ(m->leftArmPartList.size(), 2u);
    EXPECT_EQ(m->rightLegPartList.size(), 2u);
    // Breakable had selected PART, so the idle state overrides that choice.
    EXPECT_FALSE(m->isDetroyPart);
}

TEST_F(MonsterDamageTest, AHitMakesTheRagdollLimpUntilFourSecondsAfterTheLastHit) {
    BaseEnemy* m = Breakable();
    ASSERT_EQ(m->puppet->mode, engine::PuppetMode::Kinematic);
    m->TakeDamage(5, "Spine");
    EXPECT_EQ(m->puppet->mode, engine::PuppetMode::Active);
    EXPECT_FLOAT_EQ(m->puppet->pinWeight, 0);
    EXPECT_FLOAT_EQ(m->puppet->pinPower, 1);
    EXPECT_TRUE(m->enemyAnimator->GetBool("isMove"));
    Seconds(2);
    // The second hit comes at 2 s. The check at 5.8 s is already more than 4 s after the first
    // hit, so a limp ragdoll there proves that the wait began anew; at 6.2 s the 4 s from the
    // second hit are over.
    m->TakeDamage(5, "Spine"); // starts the wait again
    Seconds(3.8f);
    EXPECT_EQ(m->puppet->mode, engine::PuppetMode::Active);
    Seconds(0.4f);
    EXPECT_EQ(m->puppet->mode, engine::PuppetMode::Kinematic);
}

} // namespace
