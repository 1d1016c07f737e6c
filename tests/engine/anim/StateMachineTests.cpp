/*
 * Checks how an Animator moves between states: conditions on parameters, exit times, transitions
 * from any state, cross-fades, layers, and a controller swapped during an update. Each test writes
 * its clips and controller, sets parameters, ticks a counted number of 1/60 s frames and then
 * looks at the state name, the hips' x or the behaviour journal. Parameters take effect on the
 * next tick, so the order of Set and Tick calls matters. The journal numbers its frames from the
 * start of the test, which means an added tick shifts the expected text.
 */
#include "tests/engine/anim/AnimFixture.h"

namespace engine::test {

namespace {

// Idle ⇄ Attack on the trigger "Throw" (Idle → Attack also needs "armed"), Idle → Run on an
// int or a bool, and any state → Hit on the trigger "Hit".
constexpr const char* kMonster = R"({
  "parameters": [
    {"name": "Throw", "type": "Trigger"},
    {"name": "Hit", "type": "Trigger"},
    {"name": "armed", "type": "Bool", "default": true},
    {"name": "isMove", "type": "Bool"},
    {"name": "idleIndex", "type": "Int"},
    {"name": "blend", "type": "Float"}
  ],
  "layers": [{
    "name": "Base",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "anim/Idle", "behaviours": ["RecordingBehaviour"], "transitions": [
        {"to": "Attack", "conditions": [{"parameter": "Throw", "mode": "If"}, {"parameter": "armed", "mode": "If"}]},
        {"to": "Run", "conditions": [{"parameter": "isMove", "mode": "If"}]}
      ]},
      {"name": "Attack", "clip": "anim/Attack", "behaviours": ["RecordingBehaviour"], "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Throw", "mode": "If"}]}
      ]},
      {"name": "Run", "clip": "anim/Run", "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "isMove", "mode": "IfNot"}]}
      ]},
      {"name": "Hit", "clip": "anim/Hit", "behaviours": ["RecordingBehaviour"]}
    ],
    "anyStateTransitions": [
      {"to": "Hit", "conditions": [{"parameter": "Hit", "mode": "If"}]}
    ]
  }]
})";

} // namespace

// Runs the kMonster controller. Its tests start with Idle already entered and frame 1 used up.
class StateMachineTest : public AnimTest {
protected:
    // Idle, Attack, Run and Hit hold the hips at 0, 1, 2 and 3. The clips loop, so no state runs
    // out during a long wait.
    void SetUp() override {
        WriteHoldClip("anim/Idle", "Idle", 0, 1, true);
        WriteHoldClip("anim/Attack", "Attack", 1, 1, true);
        WriteHoldClip("anim/Run", "Walk", 2, 1, true);
        WriteHoldClip("anim/Hit", "Hit", 3, 1, true);
        Write("anim/Monster.controller.json", kMonster);
        animator = MakeAnimator("anim/Monster");
        ASSERT_TRUE(animator->hasBoundController());
        Tick();
    }
    // Copies the name into a string of its own, so the result does not depend on the animator's
    // data after the call.
    std::string State() const {
        auto info = animator->GetCurrentAnimatorStateInfo(0);
        return std::string(info.name);
    }
    Animator* animator = nullptr;
};

TEST_F(StateMachineTest, TriggerIsConsumedOnceAndLingersUntilUsed) {
    EXPECT_EQ(State(), "Idle");
    animator->SetTrigger("Throw");
    EXPECT_TRUE(animator->GetBool("Throw"));
    Tick();
    EXPECT_EQ(State(), "Attack");
    // The new state is already posed in the tick that took the transition.
    EXPECT_FLOAT_EQ(HipsX(), 1);
    EXPECT_FALSE(animator->GetBool("Throw")) << "taking the transition consumes the trigger";
    // Attack returns to Idle on the same trigger, so if the trigger were not consumed the state
    // would flip back on the next tick.
    Tick(30);
    EXPECT_EQ(State(), "Attack") << "the way back needs a new trigger";

    // The hash form of SetTrigger must reach the same parameter as the name.
    animator->SetTrigger(Animator::StringToHash("Throw"));
    Tick();
    EXPECT_EQ(State(), "Idle");

    // Not armed: nothing can use the trigger, so it waits.
    animator->SetBool("armed", false);
    // Idle needs both Throw and armed. A transition that is only half satisfied must leave the
    // trigger set.
    animator->SetTrigger("Throw");
    Tick(20);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator->GetBool("Throw"));
    animator->SetBool("armed", true);
    Tick();
    EXPECT_EQ(State(), "Attack");

    // ResetTrigger withdraws it.
    animator->SetTrigger("Throw");
    // In Attack the trigger alone is enough to go back to Idle, so staying there shows that it was
    // really withdrawn.
    animator->ResetTrigger("Throw");
    Tick();
    EXPECT_EQ(State(), "Attack");
}

TEST_F(StateMachineTest, BoolConditionsGoAndComeBack) {
    animator->SetBool("isMove", true);
    EXPECT_TRUE(animator->GetBool("isMove"));
    Tick();
    EXPECT_EQ(State(), "Run");
    // Unlike a trigger, a bool is not consumed. Run stays because its only way out asks for isMove
    // to be false.
    Tick(10);
    EXPECT_EQ(State(), "Run");
    animator->SetBool("isMove", false);
    Tick();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(StateMachineTest, AnyStateTransitionLeavesEveryStateButNotItself) {
    // Goes to Run first because Run has no transition to Hit of its own, so only the any-state one
    // can take it there.
    animator->SetBool("isMove", true);
    Tick();
    ASSERT_EQ(State(), "Run");
    animator->SetTrigger("Hit");
    Tick();
    EXPECT_EQ(State(), "Hit");
    // Drops the first Enter of Hit, so the search below finds only a second one.
    journal.Take();
    // Without canTransitionToSelf a second hit does not restart the state; the trigger waits.
    animator->SetTrigger("Hit");
    Tick(5);
    EXPECT_EQ(journal.Take().find("Enter"), std::string::npos);
    EXPECT_TRUE(animator->GetBool("Hit"));
}

TEST_F(StateMachineTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
    animator->SetBool("nope", true);
    EXPECT_TRUE(Mentions(warnings, "parameter 'nope' does not exist")) << warnings.size();
    // The value 3 must not be turned into true for a bool parameter: the call is refused as a
    // whole.
    animator->SetInteger("isMove", 3);
    EXPECT_TRUE(Mentions(warnings, "SetInteger('isMove') does not match"));
    EXPECT_FALSE(animator->GetBool("isMove"));
    EXPECT_EQ(animator->GetInteger("idleIndex"), 0);
    // A call with the matching type goes through, which shows that the checks above do not simply
    // block everything.
    animator->SetFloat("blend", 0.25f);
    EXPECT_FLOAT_EQ(animator->GetFloat("blend"), 0.25f);
    Tick();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(StateMachineTest, PlayJumpsToAStateAtANormalisedTime) {
    animator->Play("Attack", 0, 0.5f);
    Tick();
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Attack"));
    // A state answers to its bare name and to the name qualified with its layer, "Base" in this
    // controller.
    EXPECT_TRUE(info.IsName("Base.Attack"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.length, 1);
    // The jump and the frame's advance happen in the same tick. With a 1 s clip one frame adds
    // 1/60, so the time is about 0.517 and not 0.5.
    EXPECT_NEAR(info.normalizedTime, 0.5f + 1.0f / 60, 1e-4);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Attack"));
}

TEST_F(StateMachineTest, StateBehavioursSeeEnterUpdatesAndExitInTheirFrames) {
    // Frame 1 (the fixture's tick) entered Idle.
    EXPECT_EQ(journal.Take(), "1:Enter:Idle");
    Tick();
    EXPECT_EQ(journal.Take(), "2:Update:Idle");
    animator->SetTrigger("Throw");
    Tick();
    // The new state's Enter comes before the old state's Exit, and neither gets an Update in the
    // frame of an instant transition.
    EXPECT_EQ(journal.Take(), "3:Enter:Attack 3:Exit:Idle")
        << "an instant transition enters and leaves at once";
    Tick(2);
    EXPECT_EQ(journal.Take(), "4:Update:Attack 5:Update:Attack");
}

// Int conditions against a threshold of 2, one row per mode and value.
TEST_F(AnimTest, IntConditionsCompareAgainstTheirThreshold) {
    WriteHoldClip("anim/A", "A", 0);
    WriteHoldClip("anim/B", "B", 1);
    struct Row {
        const char* mode;
        int value;
        bool fires;
    };
    // The threshold itself is tried for Greater and Less, where it must not fire, as both
    // comparisons are strict.
    const Row rows[] = {{"Greater", 3, true},  {"Greater", 2, false}, {"Less", 1, true},
                        {"Less", 2, false},    {"Equals", 2, true},   {"Equals", 3, false},
                        {"NotEqual", 3, true}, {"NotEqual", 2, false}};
    int n = 0;
    for (const Row& row : rows) {
        // The database remembers what it loaded under an id, so each row needs an id of its own to
        // get its own file.
        const std::string id = "anim/Int" + std::to_string(n++);
        Write(id + ".controller.json",
              std::string(R"({"parameters": [{"name": "i", "type": "Int"}], "layers": [{"states": [
                {"name": "A", "clip": "anim/A", "transitions": [{"to": "B", "conditions": [
                  {"parameter": "i", "mode": ")") +
                  row.mode + R"(", "threshold": 2}]}]},
                {"name": "B", "clip": "anim/B"}]}]})");
        // Each row gets its own object, so the animators do not share one. These objects have no
        // "Hips" child, which is why only the state is checked and not a pose.
        GameObject* go = GameObject::Create("Int", &rig->transform());
        Animator* a = go->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(LoadController(id));
        a->SetInteger("i", row.value);
        Tick();
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("B"), row.fires) << row.mode << " " << row.value;
    }
}

// The exit time is a fraction of the clip: 0.5 of 1 s means the state leaves at half time, not
// when the clip is over.
TEST_F(AnimTest, ExitTimeTransitionLeavesWhenTheClipEnds) {
    WriteHoldClip("anim/Attack", "Attack", 1, 1, false);
    WriteHoldClip("anim/Idle", "Idle", 0, 1, true);
    Write("anim/C.controller.json", R"({"layers": [{"states": [
        {"name": "Attack", "clip": "anim/Attack", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 0.5}]},
        {"name": "Idle", "clip": "anim/Idle"}]}]})");
    Animator* a = MakeAnimator("anim/C");
    Tick(29); // 29/60 s: not yet half way
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    // 31 frames are 0.517 s, one frame more than the exact 30/60, so rounding in the summed time
    // cannot decide the result.
    Tick(2);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(HipsX(), 0);
}

// A looping state with exit time 0.75 leaves on the pass that crosses 0.75 once its condition holds.
TEST_F(AnimTest, LoopingExitTimeWaitsForTheNextCrossing) {
    WriteHoldClip("anim/Loop", "Loop", 0, 1, true);
    WriteHoldClip("anim/Out", "Out", 1);
    Write("anim/C.controller.json",
          R"({"parameters": [{"name": "go", "type": "Bool"}], "layers": [{"states": [
        {"name": "Loop", "clip": "anim/Loop", "transitions": [{"to": "Out", "hasExitTime": true, "exitTime": 0.75,
           "conditions": [{"parameter": "go", "mode": "If"}]}]},
        {"name": "Out", "clip": "anim/Out"}]}]})");
    Animator* a = MakeAnimator("anim/C");
    // 50 frames are 0.83 s. The flag is set only after that, so the exit time has already been
    // crossed in this pass and that crossing no longer counts.
    Tick(50); // past 0.75 of the first loop without the flag
    a->SetBool("go", true);
    Tick(40); // 1.5 s: the next crossing is at 1.75
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Loop"));
    // 106 frames are 1.767 s, just past the crossing at 1.75, which falls on frame 105.
    Tick(16);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Out"));
}

TEST_F(AnimTest, AnyStateMayReenterItselfWhenAllowed) {
    WriteHoldClip("anim/Hit", "Hit", 3, 1, true);
    Write("anim/C.controller.json",
          R"({"parameters": [{"name": "Hit", "type": "Trigger"}], "layers": [{"states": [
        {"name": "Hit", "clip": "anim/Hit", "behaviours": ["RecordingBehaviour"]}],
        "anyStateTransitions": [{"to": "Hit", "canTransitionToSelf": true, "conditions": [{"parameter": "Hit", "mode": "If"}]}]}]})");
    Animator* a = MakeAnimator("anim/C");
    Tick(10);
    // Removes what the first ten frames noted, so only the re-entry is compared.
    journal.Take();
    a->SetTrigger("Hit");
    Tick();
    // Re-entering counts as a full change of state, and with the same state on both sides its
    // Enter still comes before its Exit.
    EXPECT_EQ(journal.Take(), "11:Enter:Hit 11:Exit:Hit");
    // The state starts again at 0 and is not advanced in the frame that enters it, unlike after
    // Play.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0, 1e-6);
    EXPECT_FALSE(a->GetBool("Hit"));
}

TEST_F(AnimTest, CrossFadeBehavioursOverlapUntilTheFadeEnds) {
    WriteHoldClip("anim/A", "A", 0, 1, true);
    WriteHoldClip("anim/B", "B", 10, 1, true);
    // The fade lasts 0.04 s, a little over two frames. It starts at 0 in frame 3, reaches 0.033 s
    // in frame 5 and is over at 0.05 s in frame 6.
    Write("anim/C.controller.json",
          R"({"parameters": [{"name": "T", "type": "Trigger"}], "layers": [{"states": [
        {"name": "A", "clip": "anim/A", "behaviours": ["RecordingBehaviour"], "transitions": [
          {"to": "B", "duration": 0.04, "conditions": [{"parameter": "T", "mode": "If"}]}]},
        {"name": "B", "clip": "anim/B", "behaviours": ["RecordingBehaviour"]}]}]})");
    Animator* a = MakeAnimator("anim/C");
    Tick(2);
    journal.Take();
    a->SetTrigger("T");
    Tick(); // the fade starts: B entered
    EXPECT_EQ(journal.Take(), "3:Update:A 3:Enter:B");
    EXPECT_TRUE(a->IsInTransition(0));
    // While the fade runs the destination is reported as the next state, and both states receive
    // updates.
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("B"));
    Tick(2);
    EXPECT_EQ(journal.Take(), "4:Update:A 4:Update:B 5:Update:A 5:Update:B");
    Tick(); // 3/60 s ≥ 0.04 s: A leaves
    // In the last frame only B is updated, and A's Exit comes after that update.
    EXPECT_EQ(journal.Take(), "6:Update:B 6:Exit:A");
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_FLOAT_EQ(HipsX(), 10);
}

TEST_F(AnimTest, CrossFadeIsHalfwayAtHalfItsDuration) {
    WriteHoldClip("anim/A", "A", 0, 1, true);
    WriteHoldClip("anim/B", "B", 10, 1, true);
    Write("anim/C.controller.json",
          R"({"parameters": [{"name": "T", "type": "Trigger"}], "layers": [{"states": [
        {"name": "A", "clip": "anim/A", "transitions": [
          {"to": "B", "duration": 0.5, "conditions": [{"parameter": "T", "mode": "If"}]}]},
        {"name": "B", "clip": "anim/B"}]}]})");
    Animator* a = MakeAnimator("anim/C");
    Tick();
    a->SetTrigger("T");
    // This tick only starts the fade, at weight 0, so the hips are still at A's 0. The frames
    // after it count towards the duration.
    Tick();
    EXPECT_NEAR(HipsX(), 0, 1e-5);
    Tick(15); // 0.25 s into the fade
    // 0.25 s of 0.5 s is a weight of 0.5, so the hips are at 0 + (10 - 0) × 0.5 = 5.
    EXPECT_NEAR(HipsX(), 5, 1e-3);
    Tick(15);
    EXPECT_NEAR(HipsX(), 10, 1e-4);
}

TEST_F(AnimTest, NormalisedDurationScalesWithTheSourceClip) {
    // The source lasts 2 s and the destination 1 s, so the lengths can be told apart. A fade based
    // on B, or one of plain 0.25 s, would be over at the check and give 10, not 5.
    WriteHoldClip("anim/A", "A", 0, 2, true);
    WriteHoldClip("anim/B", "B", 10, 1, true);
    Write("anim/C.controller.json",
          R"({"parameters": [{"name": "T", "type": "Trigger"}], "layers": [{"states": [
        {"name": "A", "clip": "anim/A", "transitions": [
          {"to": "B", "duration": 0.25, "fixedDuration": false, "conditions": [{"parameter": "T", "mode": "If"}]}]},
        {"name": "B", "clip": "anim/B"}]}]})");
    Animator* a = MakeAnimator("anim/C");
    // The trigger is set before the first tick, so that one tick both enters A and starts the
    // fade.
    a->SetTrigger("T");
    Tick(16); // fade of 0.25 × 2 s; 15 frames in
    EXPECT_NEAR(HipsX(), 5, 1e-3);
}

TEST_F(AnimTest, OverrideLayerBlendsByWeightAndBaseLayerStaysFull) {
    WriteHoldClip("anim/A", "A", 0);
    WriteHoldClip("anim/B", "B", 10);
    Write("anim/C.controller.json", R"({"layers": [
        {"name": "Base", "weight": 0.2, "states": [{"name": "A", "clip": "anim/A"}]},
        {"name": "Upper", "weight": 0.5, "blending": "Override", "states": [{"name": "B", "clip": "anim/B"}]}]})");
    Animator* a = MakeAnimator("anim/C");
    // The file gives the base layer a weight of 0.2, but the bottom layer always counts in full.
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1);
    Tick();
    // The upper layer pulls the base pose towards its own by its weight: 0 + (10 - 0) × 0.5 = 5.
    EXPECT_NEAR(HipsX(), 5, 1e-5);
    a->SetLayerWeight(1, 2.0f); // clamped
    a->SetLayerWeight(0, 0.0f); // ignored
    Tick();
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1);
    EXPECT_NEAR(HipsX(), 10, 1e-5);
    // At weight 0 the upper layer adds nothing and the base layer's 0 shows again, although B is
    // still its state.
    a->SetLayerWeight(1, 0);
    Tick();
    EXPECT_NEAR(HipsX(), 0, 1e-5);
}

} // namespace engine::test

namespace engine::test {

// Swaps the controller from inside an event, in the middle of the animator's own update.
class ControllerSwapper : public Behaviour, public AnimationEventTarget {
public:
    // Borrowed, not owned. In the test it points at a controller held by the database.
    const RuntimeAnimatorController* next = nullptr;
    bool OnAnimationEvent(std::string_view name, const AnimationEventArgs&) override {
        if (name != "Swap")
            return false;
        // Runs while the animator is firing its events, so the animator has to put the swap off
        // until its own update is finished.
        GetComponent<Animator>()->SetRuntimeAnimatorController(next);
        return true;
    }
};

TEST_F(AnimTest, ControllerSwappedByAnEventTakesOverAfterTheUpdate) {
    Write("anim/Swap.clip.json",
          R"({"name": "Swap", "curves": [{"path": "Hips", "position": [{"t": 0, "v": [1, 0, 0]}]}],
        "events": [{"time": 0.11, "function": "Swap"}]})");
    WriteHoldClip("anim/Solo", "Solo", 8);
    Write("anim/Swap.controller.json", R"({"layers": [{"states": [{"name": "S", "clip": "anim/Swap"}]}]})");
    Write("anim/Solo.controller.json",
          R"({"layers": [{"states": [{"name": "Solo", "clip": "anim/Solo"}]}]})");
    auto* swapper = rig->AddComponent<ControllerSwapper>();
    swapper->next = LoadController("anim/Solo");
    Animator* a = MakeAnimator("anim/Swap");
    // Six frames are 0.1 s and seven are 0.117 s, so the event at 0.11 s falls inside the seventh.
    Tick(7); // the event at 0.11 s is crossed on the 7th frame
    EXPECT_FLOAT_EQ(HipsX(), 1) << "the frame that swapped still finished with the old controller";
    // The state query already answers for the new controller although the bones still show the old
    // pose. The next tick brings the pose into line.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Solo"));
    Tick();
    EXPECT_FLOAT_EQ(HipsX(), 8);
}

// A bone only the source state animates returns to its bind pose across the fade.
TEST_F(AnimTest, CrossFadeReleasesBonesTheDestinationDoesNotAnimate) {
    // Set before the animator exists, so that y = 2 is the pose it finds when it binds and returns
    // to later.
    spine->transform().SetLocalPosition({0, 2, 0});
    Write("anim/A.clip.json",
          R"({"name": "A", "curves": [{"path": "Hips/Spine", "position": [{"t": 0, "v": [0, 4, 0]}]}]})");
    WriteHoldClip("anim/B", "B", 10);
    Write("anim/C.controller.json",
          R"({"parameters": [{"name": "T", "type": "Trigger"}], "layers": [{"states": [
        {"name": "A", "clip": "anim/A", "transitions": [
          {"to": "B", "duration": 0.5, "conditions": [{"parameter": "T", "mode": "If"}]}]},
        {"name": "B", "clip": "anim/B"}]}]})");
    Animator* a = MakeAnimator("anim/C");
    Tick();
    EXPECT_FLOAT_EQ(spine->transform().localPosition().y, 4);
    a->SetTrigger("T");
    Tick(16); // 0.25 s into the fade
    // B has no curve for the spine, so the spine goes from A's 4 towards its bind value 2 and is
    // at 3 halfway.
    EXPECT_NEAR(spine->transform().localPosition().y, 3, 1e-3);
    // The same rule works the other way: A does not animate the hips, so they fade from their bind
    // position 0 to B's 10.
    EXPECT_NEAR(HipsX(), 5, 1e-3);
}

} // namespace engine::test
