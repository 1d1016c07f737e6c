/*
 * Checks that an override controller replaces the clips of a base controller without changing its
 * states. Each clip holds the hips at its own x, so after a tick the position tells which clip is
 * playing. Overrides are set from code or read from a file, before or after the controller is
 * given to the animator, and show in the pose on the next tick. The last test swaps in an
 * unrelated controller, where nothing is carried over.
 */
#include "tests/engine/anim/AnimFixture.h"

namespace engine::test {

// States named after their clips ("Attack", "Idle"), plus a state "Run" whose clip is "Walk".
class OverrideTest : public AnimTest {
protected:
    // The x values are Idle 0, Attack 1, Walk 2, BrokenAttack 5 and CrawlMove 6. No tick runs
    // here, so each test's first tick is also the animator's first.
    void SetUp() override {
        WriteHoldClip("anim/Attack", "Attack", 1, 1, true);
        WriteHoldClip("anim/Idle", "Idle", 0, 1, true);
        WriteHoldClip("anim/Walk", "Walk", 2, 1, true);
        WriteHoldClip("anim/broken/BrokenAttack", "BrokenAttack", 5, 1, true);
        WriteHoldClip("anim/broken/CrawlMove", "CrawlMove", 6, 1, true);
        Write("anim/Monster.controller.json", R"({"parameters": [{"name": "idleIndex", "type": "Int"},
                                                                {"name": "isMove", "type": "Bool"}],
          "layers": [{"defaultState": "Attack", "states": [
            {"name": "Attack", "clip": "anim/Attack", "transitions": [{"to": "Run", "conditions": [{"parameter": "isMove", "mode": "If"}]}]},
            {"name": "Idle", "clip": "anim/Idle"},
            {"name": "Run", "clip": "anim/Walk"}]}]})");
        // MakeAnimator loads the same id again. The database returns the same object for it, which
        // the comparison with `base` in the file test relies on.
        base = LoadController("anim/Monster");
        animator = MakeAnimator("anim/Monster");
        brokenAttack = db.Load<AnimationClip>("anim/broken/BrokenAttack");
        crawl = db.Load<AnimationClip>("anim/broken/CrawlMove");
        // A fatal failure in SetUp keeps the test body from running, so the tests may use both
        // clips without checking them.
        ASSERT_TRUE(brokenAttack && crawl);
    }
    const AnimatorController* base = nullptr;
    Animator* animator = nullptr;
    const AnimationClip* brokenAttack = nullptr;
    const AnimationClip* crawl = nullptr;
};

TEST_F(OverrideTest, SwapsTheClipOfTheNamedStateWhilePlaying) {
    Tick(10);
    EXPECT_FLOAT_EQ(HipsX(), 1);
    animator->SetInteger("idleIndex", 3);
    const float timeBefore = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;

    auto aoc = std::make_shared<AnimatorOverrideController>(base);
    EXPECT_EQ(aoc->Get("Attack")->name, "Attack");
    animator->SetRuntimeAnimatorController(aoc);
    // The controller is already in use at this point, so the animator has to notice the change on
    // its next tick.
    EXPECT_TRUE(aoc->Set("Attack", brokenAttack));
    EXPECT_EQ(aoc->Get("Attack"), brokenAttack);
    Tick();
    EXPECT_FLOAT_EQ(HipsX(), 5);
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Attack"));
    EXPECT_GT(info.normalizedTime, timeBefore) << "the state keeps running through a rebind";
    EXPECT_EQ(animator->GetInteger("idleIndex"), 3) << "parameters survive a rebind";

    // A null clip removes the override: Get answers with the base clip again and the hips return
    // to 1.
    EXPECT_TRUE(aoc->Set("Attack", nullptr));
    EXPECT_EQ(aoc->Get("Attack")->name, "Attack");
    Tick();
    EXPECT_FLOAT_EQ(HipsX(), 1);
}

// State and clip names mostly agree in this controller, so the state Run with its clip Walk is
// what tells the two kinds of key apart.
TEST_F(OverrideTest, KeysAreClipNamesNotStateNames) {
    auto aoc = std::make_shared<AnimatorOverrideController>(base);
    EXPECT_FALSE(aoc->Set("Run", crawl)) << "the state Run plays a clip named Walk";
    EXPECT_TRUE(Mentions(warnings, "no clip named 'Run'"));
    EXPECT_EQ(aoc->Get("Run"), nullptr);
    aoc->ApplyOverrides({{"Walk", crawl}, {"Attack", brokenAttack}});
    EXPECT_EQ(aoc->overridesCount(), 2);
    animator->SetRuntimeAnimatorController(aoc);
    animator->SetBool("isMove", true);
    // One tick is enough for both steps: the transition to Run has no duration, and Run's replaced
    // clip puts the hips at 6 at once.
    Tick();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_FLOAT_EQ(HipsX(), 6);
}

TEST_F(OverrideTest, LoadsFromAnOverridesFile) {
    Write("anim/Broken.overrides.json",
          R"({"controller": "anim/Monster", "overrides": {"Attack": "anim/broken/BrokenAttack"}})");
    std::string error;
    const auto* aoc = db.Load<AnimatorOverrideController>("anim/Broken", &error);
    ASSERT_NE(aoc, nullptr) << error;
    EXPECT_EQ(aoc->runtimeAnimatorController(), base);
    // This controller is passed as a plain pointer since the database holds it, unlike the shared
    // ones made in the other tests.
    animator->SetRuntimeAnimatorController(aoc);
    Tick();
    EXPECT_FLOAT_EQ(HipsX(), 5);

    // The same mistake that only warns in Set makes the whole file fail to load here, with a
    // message that names the file and the key.
    Write("anim/Bad.overrides.json",
          R"({"controller": "anim/Monster", "overrides": {"Run": "anim/broken/CrawlMove"}})");
    EXPECT_EQ(db.Load<AnimatorOverrideController>("anim/Bad", &error), nullptr);
    EXPECT_NE(error.find("anim/Bad.overrides.json"), std::string::npos) << error;
    EXPECT_NE(error.find(".overrides.Run"), std::string::npos) << error;
}

TEST_F(OverrideTest, AnotherControllerRestartsFromItsDefaults) {
    WriteHoldClip("anim/Solo", "Solo", 8);
    Write("anim/Solo.controller.json",
          R"({"layers": [{"states": [{"name": "Solo", "clip": "anim/Solo"}]}]})");
    // Lets Attack run for a few frames first, so there is a playing state that the new controller
    // has to drop.
    Tick(5);
    animator->SetRuntimeAnimatorController(LoadController("anim/Solo"));
    Tick();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Solo"));
    EXPECT_FLOAT_EQ(HipsX(), 8);
}

} // namespace engine::test
