/*
 * Checks how an animator moves into, within and out of a nested state machine, and which enter and
 * exit callbacks that raises. The fixture writes the clips and one controller, builds the animator
 * and ticks once. Its tests then set parameters, tick, and compare the current state with the
 * journal of callbacks. The last test uses the base fixture alone, since its controller must fail
 * to load.
 */
#include "tests/engine/anim/AnimFixture.h"

namespace engine::test {

// Idle → the machine Combat (Windup → Strike) → out through Exit to Hurt when "hurt" is set,
// else back to the layer's default; Strike → Idle directly on "Leave".
class SubStateMachineTest : public AnimTest {
protected:
    void SetUp() override {
        for (const char* name : {"Idle", "Windup", "Strike", "Hurt"})
            WriteHoldClip(std::string("anim/") + name, name, 0, 1, true);
        // Reaching Exit and choosing what follows are separate steps: Done takes Strike to Exit,
        // then the transitions on Combat itself are tried. Leave names Idle, outside the machine,
        // and so skips both.
        Write("anim/C.controller.json", R"({
          "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Done", "type": "Trigger"},
                         {"name": "Leave", "type": "Trigger"}, {"name": "hurt", "type": "Bool"}],
          "layers": [{"defaultState": "Idle",
            "states": [
              {"name": "Idle", "clip": "anim/Idle", "transitions": [{"to": "Combat", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
              {"name": "Hurt", "clip": "anim/Hurt"}],
            "stateMachines": [{"name": "Combat", "defaultState": "Windup", "behaviours": ["RecordingBehaviour"],
              "states": [
                {"name": "Windup", "clip": "anim/Windup", "transitions": [{"to": "Strike", "hasExitTime": true, "exitTime": 0.5}]},
                {"name": "Strike", "clip": "anim/Strike", "transitions": [
                   {"to": "Exit", "conditions": [{"parameter": "Done", "mode": "If"}]},
                   {"to": "Idle", "conditions": [{"parameter": "Leave", "mode": "If"}]}]}],
              "transitions": [{"to": "Hurt", "conditions": [{"parameter": "hurt", "mode": "If"}]}]}]}]})");
        animator = MakeAnimator("anim/C");
        Tick();
    }
    std::string State() const { return std::string(animator->GetCurrentAnimatorStateInfo(0).name); }
    Animator* animator = nullptr;
};

TEST_F(SubStateMachineTest, EntryAndExitNodesRaiseTheMachineCallbacks) {
    animator->SetTrigger("Go");
    Tick();
    EXPECT_EQ(State(), "Windup") << "entering a machine starts its default state";
    // The prefix matches the ticks so far: one in SetUp, one here. The next 30 make 32, so the
    // exit lands on 33.
    EXPECT_EQ(journal.Take(), "2:MachineEnter:Combat");
    Tick(30);
    EXPECT_EQ(State(), "Strike");
    EXPECT_EQ(journal.Take(), "") << "moving inside the machine raises nothing";
    animator->SetBool("hurt", true);
    animator->SetTrigger("Done");
    Tick();
    EXPECT_EQ(State(), "Hurt") << "the machine's own transitions pick where Exit leads";
    EXPECT_EQ(journal.Take(), "33:MachineExit:Combat");
}

TEST_F(SubStateMachineTest, ExitWithoutAMatchingTransitionGoesToTheDefaultState) {
    animator->SetTrigger("Go");
    // One tick enters Windup and 30 more take it past its exit time into Strike, the state that
    // listens to Done.
    Tick(31);
    animator->SetTrigger("Done");
    Tick();
    EXPECT_EQ(State(), "Idle");
    // The enter entry was never taken, so this searches the journal instead of comparing all of
    // it.
    EXPECT_NE(journal.Take().find("MachineExit:Combat"), std::string::npos);
}

TEST_F(SubStateMachineTest, LeavingDirectlyRaisesNoMachineExit) {
    animator->SetTrigger("Go");
    Tick(31);
    // Drops the enter entry, so the empty journal below speaks for the exit alone.
    journal.Take();
    animator->SetTrigger("Leave");
    Tick();
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(journal.Take(), "");
}

TEST_F(AnimTest, ExitOutsideASubStateMachineIsRefused) {
    Write("anim/Ok.clip.json", R"({"name": "Ok"})");
    // The trigger is declared and the condition well formed, which leaves the Exit target as the
    // thing to refuse.
    Write("anim/Bad.controller.json",
          R"({"parameters": [{"name": "T", "type": "Trigger"}], "layers": [{"states": [
        {"name": "A", "transitions": [{"to": "Exit", "conditions": [{"parameter": "T", "mode": "If"}]}]}]}]})");
    std::string error;
    EXPECT_EQ(db.Load<AnimatorController>("anim/Bad", &error), nullptr);
    EXPECT_NE(error.find(".layers[0].states[0].transitions[0].to: only states inside a sub-state machine"),
              std::string::npos)
        << error;
}

} // namespace engine::test
