/*
 * Drives a state machine through scripted handler calls and checks the exact order in which states
 * are entered, ticked and left. Tests build states on the fixture's machine and attach recording
 * actions whose hooks can change state or edit the action list while the machine is still walking
 * it. Every recorded call lands in one shared journal, and every message in one captured log,
 * which are compared with literal expectations. Tests that look past the start clear the journal
 * after Start, so the Enter entries don't count.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "game/flow/fsm/FSM.h"

using Common::FSM::FSM;
using Common::FSM::FSMAction;
using Common::FSM::FSMState;

namespace {

// Equality covers level and text together, so the right message at the wrong level still fails a
// comparison.
struct LogLine {
    int level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

// gtest finds this by argument-dependent lookup when it prints a failed comparison, so it has to
// stay in the same namespace as LogLine.
std::ostream& operator<<(std::ostream& out, const LogLine& line) {
    return out << "[" << line.level << "] " << line.text;
}

// Writes every handler call into a shared journal as "<name>.<Handler>" and runs an
// optional hook after recording it.
class RecordingAction : public FSMAction {
public:
    // Passing the owner does not put the action on that state's list; AddAction does that
    // separately. The journal is kept by reference and must outlive the action.
    RecordingAction(FSMState* owner, std::string name, std::vector<std::string>& journal)
        : FSMAction(owner), name(std::move(name)), journal(journal) {}

    // Empty unless a test assigns them. The tests' hooks capture locals by reference, so they must
    // not run after the test body has returned.
    std::function<void()> onEnter, onTick, onLateTick, onFixedTick, onExit;

    void OnEnter() override { Record("Enter", onEnter); }
    void OnTick() override { Record("Tick", onTick); }
    void OnLateTick() override { Record("LateTick", onLateTick); }
    void OnFixedTick() override { Record("FixedTick", onFixedTick); }
    void OnExit() override { Record("Exit", onExit); }

private:
    // The entry is written before the hook runs. When a hook changes state, the calls it triggers
    // therefore follow the call that caused them, as in a1.Enter and then a1.Exit.
    void Record(const char* handler, const std::function<void()>& hook) {
        journal.push_back(name + "." + handler);
        if (hook) {
            hook();
        }
    }

    std::string name;
    std::vector<std::string>& journal;
};

class FSMTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log switch is global, so its old value is kept here and put back in TearDown for the
        // tests that follow.
        wasEnabled = engine::Debug::logEnabled();
        engine::Debug::SetLogEnabled(true);
        // The sink captures this, so TearDown has to clear it before the fixture is destroyed. The
        // view is copied into a string because the entry is read long after the call.
        engine::Debug::SetSink([this](int level, std::string_view text) {
            log.push_back({level, std::string(text)});
        });
    }
    void TearDown() override {
        engine::Debug::SetSink(nullptr);
        engine::Debug::SetLogEnabled(wasEnabled);
    }

    // The fixture owns the action and the state gets a raw pointer. Growth of the vector moves the
    // unique_ptrs, not the actions, so returned pointers stay valid for the whole test. With add
    // false the action has an owner but is on no list.
    RecordingAction* MakeAction(FSMState* state, const std::string& name, bool add = true) {
        actions.push_back(std::make_unique<RecordingAction>(state, name, journal));
        if (add) {
            state->AddAction(actions.back().get());
        }
        return actions.back().get();
    }

    std::vector<LogLine> Errors() const { return Only(engine::Debug::LevelError); }
    std::vector<LogLine> Warnings() const { return Only(engine::Debug::LevelWarning); }
    std::vector<LogLine> Only(int level) const {
        std::vector<LogLine> lines;
        for (const auto& line : log) {
            if (line.level == level) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    using Journal = std::vector<std::string>;

    // The name shows up in the warning for an unmapped event, so a test compares against it
    // literally.
    FSM fsm{"Test FSM"};
    Journal journal;
    std::vector<LogLine> log;
    // Declared after journal and so destroyed before it, since each action refers to the journal.
    std::vector<std::unique_ptr<RecordingAction>> actions;
    bool wasEnabled = false;
};

// Compared character for character with the logged text, so the spelling has to stay the way the
// machine writes it.
const std::string kChangeOnExit = "State cannont be changed on exit of the specified state";

// ---- Walking and changing state ----

TEST_F(FSMTest, FirstChangeEntersWithoutExitAndActionsRunInOrder) {
    FSMState* a = fsm.AddState(1);
    MakeAction(a, "a1");
    MakeAction(a, "a2");
    // Before the first change the id reads -1 and there is no state to leave, so the journal below
    // starts with Enter entries.
    EXPECT_EQ(fsm.GetCurrentState(), -1);
    EXPECT_FALSE(fsm.HasCurrentState());

    fsm.Start(1);
    EXPECT_EQ(journal, (Journal{"a1.Enter", "a2.Enter"}));
    EXPECT_EQ(fsm.GetCurrentState(), 1);
    EXPECT_TRUE(log.empty());
}

// Each pass walks the whole list of the current state before the next pass begins. State b is
// never entered, so b1 stays out of the journal.
TEST_F(FSMTest, TickPassesCallOnlyTheirOwnHandlerOnTheCurrentState) {
    FSMState* a = fsm.AddState(1);
    FSMState* b = fsm.AddState(2);
    MakeAction(a, "a1");
    MakeAction(a, "a2");
    MakeAction(b, "b1");
    fsm.Start(1);
    journal.clear();

    fsm.Tick();
    fsm.LateTick();
    fsm.FixedTick();
    EXPECT_EQ(journal,
              (Journal{"a1.Tick", "a2.Tick", "a1.LateTick", "a2.LateTick", "a1.FixedTick", "a2.FixedTick"}));
}

// Ticking too early is silent, unlike sending an event too early, which logs a warning.
TEST_F(FSMTest, TicksWithoutCurrentStateDoNothing) {
    FSMState* a = fsm.AddState(1);
    MakeAction(a, "a1");
    fsm.Tick();
    fsm.LateTick();
    fsm.FixedTick();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.empty());
}

// The hook runs while the enter walk is still at a1. The nested change exits a and enters b
// completely before the hook returns, and only then does the outer walk notice the change and
// stop. An action must therefore cope with an OnExit that had no matching OnEnter.
TEST_F(FSMTest, ChangeInsideEnterCutsTheWalkAndEntersTheNewStateFully) {
    FSMState* a = fsm.AddState(1);
    FSMState* b = fsm.AddState(2);
    MakeAction(a, "a1")->onEnter = [&] { fsm.ChangeToState(b); };
    MakeAction(a, "a2");
    MakeAction(b, "b1");
    MakeAction(b, "b2");

    fsm.Start(1);
    // a2 never gets its OnEnter; leaving a still walks all of its actions.
    EXPECT_EQ(journal, (Journal{"a1.Enter", "a1.Exit", "a2.Exit", "b1.Enter", "b2.Enter"}));
    EXPECT_EQ(fsm.GetCurrentState(), 2);
    EXPECT_TRUE(log.empty());
}

// The whole change happens inside a1's handler. Afterwards the interrupted pass ends, so neither
// a2 nor the freshly entered b1 is ticked by this call.
TEST_F(FSMTest, ChangeInsideTickCutsTheTickPass) {
    FSMState* a = fsm.AddState(1);
    FSMState* b = fsm.AddState(2);
    MakeAction(a, "a1")->onTick = [&] { fsm.ChangeToState(b); };
    MakeAction(a, "a2");
    MakeAction(b, "b1");
    fsm.Start(1);
    journal.clear();

    fsm.Tick();
    EXPECT_EQ(journal, (Journal{"a1.Tick", "a1.Exit", "a2.Exit", "b1.Enter"}));
}

TEST_F(FSMTest, ChangeInsideExitIsReportedAndTheHandlersStateWins) {
    FSMState* a = fsm.AddState(1);
    FSMState* b = fsm.AddState(2);
    FSMState* c = fsm.AddState(3);
    // The nested change calls a1's exit a second time. Without this flag each exit would ask for
    // yet another change and the recursion would not end.
    bool switched = false;
    MakeAction(a, "a1")->onExit = [&] {
        if (!switched) {
            switched = true;
            fsm.ChangeToState(b);
        }
    };
    MakeAction(a, "a2");
    MakeAction(b, "b1");
    MakeAction(c, "c1");
    fsm.Start(1);
    journal.clear();

    fsm.ChangeToState(c);
    // The nested change leaves a again (a1's second exit does not switch), then enters b
    // from inside a1's handler; the outer exit pass stops there and c is not entered.
    EXPECT_EQ(journal, (Journal{"a1.Exit", "a1.Exit", "a2.Exit", "b1.Enter"}));
    EXPECT_EQ(fsm.GetCurrentState(), 2);
    // Exit ran twice on a1 but only the first run asked for a change, so there is one error.
    EXPECT_EQ(Errors(), (std::vector<LogLine>{{engine::Debug::LevelError, kChangeOnExit}}));

    // The machine is still consistent: leaving b runs b's exit.
    journal.clear();
    fsm.ChangeToState(c);
    EXPECT_EQ(journal, (Journal{"b1.Exit", "c1.Enter"}));
}

// Changing to the state that is already current is not skipped: it is left and entered again in
// full, which restarts its actions.
TEST_F(FSMTest, ReenteringTheCurrentStateExitsThenEnters) {
    FSMState* a = fsm.AddState(1);
    MakeAction(a, "a1");
    MakeAction(a, "a2");
    fsm.Start(1);
    journal.clear();

    fsm.ChangeToState(a);
    EXPECT_EQ(journal, (Journal{"a1.Exit", "a2.Exit", "a1.Enter", "a2.Enter"}));
    EXPECT_EQ(fsm.GetCurrentState(), 1);
}

// The walk has to consult the live list at each step instead of a copy or a length taken at the
// start. On enter the list grows from a1, a2 to a1, a2, late while a1 is running, and late is
// still reached in that same walk.
TEST_F(FSMTest, ListChangesDuringAWalkAreSeen) {
    FSMState* a = fsm.AddState(1);
    RecordingAction* late = MakeAction(a, "late", /*add=*/false);
    RecordingAction* a1 = MakeAction(a, "a1");
    RecordingAction* a2 = MakeAction(a, "a2");
    a1->onEnter = [&] { a->AddAction(late); };
    // Removes index 1 while the walk stands at index 0, so late drops from index 2 to index 1.
    a1->onTick = [&] { a->RemoveAction(a2); };

    fsm.Start(1);
    EXPECT_EQ(journal, (Journal{"a1.Enter", "a2.Enter", "late.Enter"}));

    journal.clear();
    fsm.Tick();
    // a2 is gone, so "late" moves into its slot and is next.
    EXPECT_EQ(journal, (Journal{"a1.Tick", "late.Tick"}));
}

// Here the first state is entered through ChangeToState, without Start. An empty state leaves no
// trace in the journal, yet it counts as current and can be left normally.
TEST_F(FSMTest, StateWithoutActionsCanBeEnteredAndLeft) {
    FSMState* a = fsm.AddState(1);
    FSMState* b = fsm.AddState(2);
    MakeAction(b, "b1");
    fsm.ChangeToState(a);
    fsm.Tick();
    fsm.ChangeToState(b);
    EXPECT_EQ(journal, (Journal{"b1.Enter"}));
    EXPECT_EQ(fsm.GetCurrentState(), 2);
}

TEST_F(FSMTest, NullStateIsRefused) {
    FSMState* a = fsm.AddState(1);
    MakeAction(a, "a1");
    fsm.Start(1);
    journal.clear();

    // The refusal comes before any exit handler runs. If a were left first, the machine would end
    // up between states.
    fsm.ChangeToState(nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(fsm.GetCurrentState(), 1);
    EXPECT_EQ(Errors().size(), 1u);
}

// ---- States ----

TEST_F(FSMTest, DuplicateStateIdReturnsNullAndKeepsTheFirst) {
    FSMState* first = fsm.AddState(5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetId(), 5);
    EXPECT_EQ(first->GetOwner(), &fsm);
    MakeAction(first, "first");

    // A repeated id gives null, not the existing state, so a caller that uses the result directly
    // has to check it. The start below still runs the first state's action, which shows that it
    // was not replaced.
    EXPECT_EQ(fsm.AddState(5), nullptr);
    EXPECT_EQ(log, (std::vector<LogLine>{{engine::Debug::LevelWarning, "The FSM already contains: 5"}}));

    fsm.Start(5);
    EXPECT_EQ(journal, (Journal{"first.Enter"}));
}

// A failed lookup changes nothing: state 1 exists but is not entered in its place.
TEST_F(FSMTest, StartWithUnknownIdWarnsAndStaysStateless) {
    fsm.AddState(1);
    fsm.Start(-9);
    EXPECT_EQ(log, (std::vector<LogLine>{{engine::Debug::LevelWarning, "The FSM doesn't contain: -9"}}));
    EXPECT_FALSE(fsm.HasCurrentState());
}

// ---- Events and transitions ----

TEST_F(FSMTest, SendEventFollowsMappedTransitionsAndWarnsOnOthers) {
    FSMState* a = fsm.AddState(1);
    FSMState* b = fsm.AddState(2);
    a->AddTransition(10, b);
    MakeAction(b, "b1");
    fsm.Start(1);

    // Resolving is only a lookup. The state is still 1 afterwards, and the unmapped event 11 gives
    // null without a log entry of its own; the warning below comes from SendEvent.
    EXPECT_EQ(fsm.ResolveTransition(10), b);
    EXPECT_EQ(fsm.ResolveTransition(11), nullptr);

    fsm.SendEvent(11);
    EXPECT_EQ(fsm.GetCurrentState(), 1);
    EXPECT_EQ(log,
              (std::vector<LogLine>{{engine::Debug::LevelWarning,
                                     "The current state 1 of FSM Test FSM has no transition for event 11"}}));

    log.clear();
    a->SendEvent(10); // a state forwards to its machine
    EXPECT_EQ(fsm.GetCurrentState(), 2);
    EXPECT_EQ(journal, (Journal{"b1.Enter"}));
    EXPECT_TRUE(log.empty());
}

// The second call does not redirect event 3, which keeps leading to b. It is logged as an error,
// whereas a repeated state id or a repeated action is only a warning.
TEST_F(FSMTest, DuplicateTransitionIsAnErrorAndTheFirstMappingStays) {
    FSMState* a = fsm.AddState(1);
    FSMState* b = fsm.AddState(2);
    FSMState* c = fsm.AddState(3);
    a->AddTransition(3, b);
    a->AddTransition(3, c);
    EXPECT_EQ(log, (std::vector<LogLine>{
                       {engine::Debug::LevelError, "state 1 already contains transition for 3"}}));
    EXPECT_EQ(a->GetTransition(3), b);
    EXPECT_EQ(a->GetTransition(4), nullptr);
}

TEST_F(FSMTest, EventsBeforeTheFirstStateAreHarmless) {
    fsm.AddState(1);
    EXPECT_EQ(fsm.ResolveTransition(1), nullptr);
    fsm.SendEvent(1);
    EXPECT_FALSE(fsm.HasCurrentState());
    // One warning in total for both calls above.
    EXPECT_EQ(Warnings().size(), 1u);
}

// ---- Actions ----

TEST_F(FSMTest, ActionAddedTwiceIsKeptOnceAndCalledOncePerPass) {
    FSMState* a = fsm.AddState(1);
    FSMState* b = fsm.AddState(2);
    RecordingAction* a1 = MakeAction(a, "a1");
    // MakeAction has already added a1, so this is the second attempt.
    a->AddAction(a1);
    EXPECT_EQ(log, (std::vector<LogLine>{
                       {engine::Debug::LevelWarning, "This state already contains " + a1->ToString()}}));
    EXPECT_EQ(a->GetActions().size(), 1u);

    // Runs all five handlers, so a duplicate left in the list would show up as a doubled entry
    // whichever walk met it.
    fsm.Start(1);
    fsm.Tick();
    fsm.LateTick();
    fsm.FixedTick();
    fsm.ChangeToState(b);
    EXPECT_EQ(journal, (Journal{"a1.Enter", "a1.Tick", "a1.LateTick", "a1.FixedTick", "a1.Exit"}));
}

// The warning does not block the add. The action then runs with a's handlers while GetOwner still
// returns b, so code that goes through its owner sees a state that may not be current.
TEST_F(FSMTest, ForeignActionIsAddedWithAWarning) {
    FSMState* a = fsm.AddState(1);
    FSMState* b = fsm.AddState(2);
    RecordingAction* ofB = MakeAction(b, "ofB", /*add=*/false);
    a->AddAction(ofB);
    EXPECT_EQ(log, (std::vector<LogLine>{
                       {engine::Debug::LevelWarning, "This state doesn't own " + ofB->ToString()}}));
    EXPECT_EQ(ofB->GetOwner(), b);

    fsm.Start(1);
    EXPECT_EQ(journal, (Journal{"ofB.Enter"}));
}

TEST_F(FSMTest, NullActionIsIgnoredWithAWarning) {
    FSMState* a = fsm.AddState(1);
    a->AddAction(nullptr);
    EXPECT_TRUE(a->GetActions().empty());
    EXPECT_EQ(Warnings().size(), 1u);
    // Nothing is asserted after this; the start would fail on a null entry if one had got into the
    // list.
    fsm.Start(1);
}

TEST_F(FSMTest, RemoveActionTakesTheFirstOccurrenceAndReportsWhetherFound) {
    FSMState* a = fsm.AddState(1);
    FSMState* b = fsm.AddState(2);
    RecordingAction* a1 = MakeAction(a, "a1");
    RecordingAction* a2 = MakeAction(a, "a2");
    RecordingAction* stranger = MakeAction(b, "stranger", /*add=*/false);

    // The action stranger is on no list, so this returns false and leaves a1 and a2 alone.
    EXPECT_FALSE(a->RemoveAction(stranger));
    EXPECT_TRUE(a->RemoveAction(a1));
    EXPECT_FALSE(a->RemoveAction(a1));
    EXPECT_EQ(a->GetActions(), (std::vector<FSMAction*>{a2}));
}

// RecordingAction does not override ToString, so the base has to find the dynamic type itself.
// Only a part of the text is checked, which leaves room for a namespace or other decoration around
// the name.
TEST_F(FSMTest, ActionTextIsItsDynamicTypeName) {
    FSMState* a = fsm.AddState(1);
    FSMAction base(a);
    RecordingAction* derived = MakeAction(a, "d", /*add=*/false);
    EXPECT_NE(base.ToString().find("FSMAction"), std::string::npos);
    EXPECT_NE(derived->ToString().find("RecordingAction"), std::string::npos);
}

// Both machines use id 1 and both actions write to the same journal, so a tick that leaked into
// the other machine would appear as x1.Tick.
TEST_F(FSMTest, MachinesRunIndependently) {
    FSM other("Other");
    FSMState* a = fsm.AddState(1);
    FSMState* x = other.AddState(1);
    MakeAction(a, "a1");
    MakeAction(x, "x1");
    fsm.Start(1);
    other.Start(1);
    journal.clear();

    fsm.Tick();
    EXPECT_EQ(journal, (Journal{"a1.Tick"}));
    EXPECT_EQ(other.Name(), "Other");
}

} // namespace
