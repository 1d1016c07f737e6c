/*
 * Checks which clock drives an animator and what survives switching it off. One tick is 1/60 s and
 * the clip moves the hips one unit per second, so HipsX() reads directly as the state time in
 * seconds. Each test ticks a known number of frames and compares that position.
 */
#include "tests/engine/anim/AnimFixture.h"

namespace engine::test {

// A 2 s clip moving the hips from x = 0 to 2 (x reads the state time), and a second state.
class TimingTest : public AnimTest {
protected:
    void SetUp() override {
        Write("anim/Move.clip.json", R"({"name": "Move", "length": 2, "curves": [
            {"path": "Hips", "position": [{"t": 0, "v": [0, 0, 0]}, {"t": 2, "v": [2, 0, 0]}]}]})");
        WriteHoldClip("anim/Other", "Other", 9);
        Write("anim/C.controller.json", R"({"parameters": [{"name": "n", "type": "Int", "default": 4},
                                                          {"name": "T", "type": "Trigger"}],
          "layers": [{"states": [
            {"name": "Move", "clip": "anim/Move", "transitions": [{"to": "Other", "conditions": [{"parameter": "T", "mode": "If"}]}]},
            {"name": "Other", "clip": "anim/Other"}]}]})");
        animator = MakeAnimator("anim/C");
    }
    Animator* animator = nullptr;
};

TEST_F(TimingTest, AdvancesByScaledTimeAndFreezesAtTimeScaleZero) {
    Tick(30);
    EXPECT_NEAR(HipsX(), 0.5f, 1e-4);
    // Half scale turns 30 ticks into 0.25 s, so x goes from 0.5 to 0.75.
    Time::SetTimeScale(0.5f);
    Tick(30);
    EXPECT_NEAR(HipsX(), 0.75f, 1e-4);
    Time::SetTimeScale(0);
    animator->SetTrigger("T");
    Tick(30);
    EXPECT_NEAR(HipsX(), 0.75f, 1e-4);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Move")) << "no transitions while frozen";
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // The trigger set while frozen is still pending; left set, it would start the move to Other
    // once time runs again.
    animator->ResetTrigger("T");
    Tick(30);
    EXPECT_NEAR(HipsX(), 1.25f, 1e-4);
    // The time scale is static and would carry over into later tests.
    Time::SetTimeScale(1);
}

TEST_F(TimingTest, SpeedMultipliesTheStep) {
    animator->speed = 2;
    Tick(30);
    EXPECT_NEAR(HipsX(), 1, 1e-4);
}

TEST_F(TimingTest, DisablingKeepsThePoseAndEnablingRestartsFromDefaults) {
    Tick(30);
    animator->SetInteger("n", 9);
    animator->SetEnabled(false);
    Tick(30);
    EXPECT_NEAR(HipsX(), 0.5f, 1e-4);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->GetInteger("n"), 4) << "parameters return to their defaults";
    Tick();
    // One tick after the restart is 1/60 s of a 2 s clip, hence 1/120.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f / 120, 1e-5);
}

TEST_F(TimingTest, DeactivatingTheObjectStopsTheAnimator) {
    Tick(30);
    rig->SetActive(false);
    Tick(30);
    rig->SetActive(true);
    Tick();
    // Resuming at the old position would give 0.5 + 1/60 instead.
    EXPECT_NEAR(HipsX(), 1.0f / 60, 1e-4);
}

} // namespace engine::test
