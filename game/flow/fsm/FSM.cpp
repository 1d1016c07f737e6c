/*
 * A state machine keyed by integer ids, where each state owns a list of actions. Start and
 * SendEvent both lead to ChangeToState, which exits the current state, switches and enters the
 * next; the tick calls only reach the current state. All of these go through ProcessStateAction,
 * which stops as soon as a handler changes the current state. States have to be added before Start
 * or a transition can reach them.
 */
#include "game/flow/fsm/FSM.h"

#include <string>

#include "engine/core/Debug.h"

namespace Common::FSM {

namespace {

// Shared by every machine; only the exit walker carries per-call state.
const FSM::StateActionProcessor& EnterProcessor() {
    static const FSM::StateActionProcessor processor = [](FSMAction& action) { action.OnEnter(); };
    return processor;
}

const FSM::StateActionProcessor& TickProcessor() {
    static const FSM::StateActionProcessor processor = [](FSMAction& action) { action.OnTick(); };
    return processor;
}

const FSM::StateActionProcessor& LateTickProcessor() {
    static const FSM::StateActionProcessor processor = [](FSMAction& action) { action.OnLateTick(); };
    return processor;
}

const FSM::StateActionProcessor& FixedTickProcessor() {
    static const FSM::StateActionProcessor processor = [](FSMAction& action) { action.OnFixedTick(); };
    return processor;
}

constexpr const char* kChangeOnExitError = "State cannont be changed on exit of the specified state";

} // namespace

FSMState* FSM::AddState(int32_t id) {
    // A duplicate id keeps the first state and returns null, so a caller must check the result
    // before using it.
    if (stateMap.contains(id)) {
        engine::Debug::LogWarning("The FSM already contains: " + std::to_string(id));
        return nullptr;
    }
    auto state = std::make_unique<FSMState>(id, this);
    // Stays valid after the move into the map, as only ownership changes hands and the state
    // itself doesn't move.
    FSMState* raw = state.get();
    stateMap.emplace(id, std::move(state));
    return raw;
}

void FSM::Start(int32_t stateId) {
    auto it = stateMap.find(stateId);
    if (it == stateMap.end()) {
        engine::Debug::LogWarning("The FSM doesn't contain: " + std::to_string(stateId));
        return;
    }
    // On a machine that is already running this is an ordinary change, so the current state is
    // exited first.
    ChangeToState(it->second.get());
}

void FSM::ChangeToState(FSMState* state) {
    if (state == nullptr) {
        engine::Debug::LogError("The FSM " + name + " cannot change to a null state");
        return;
    }
    if (currentState != nullptr) {
        FSMState* leaving = currentState;
        ExitState(leaving);
        if (currentState != leaving) {
            // An exit handler switched state and that state has been entered already.
            // Entering `state` on top would leave it without an exit, so the handler's
            // choice stands.
            engine::Debug::LogError(kChangeOnExitError);
            return;
        }
    }
    // Switched before entering, so enter handlers see the new state as current and may change it
    // again. Changing to the state already current exits it and enters it anew.
    currentState = state;
    EnterState(state);
}

void FSM::SendEvent(int32_t eventId) {
    if (currentState == nullptr) {
        engine::Debug::LogWarning("The FSM " + name + " has no current state for event " +
                                  std::to_string(eventId));
        return;
    }
    if (FSMState* destination = ResolveTransition(eventId); destination != nullptr) {
        ChangeToState(destination);
        return;
    }
    engine::Debug::LogWarning("The current state " + std::to_string(currentState->GetId()) + " of FSM " +
                              name + " has no transition for event " + std::to_string(eventId));
}

FSMState* FSM::ResolveTransition(int32_t eventId) const {
    return currentState == nullptr ? nullptr : currentState->GetTransition(eventId);
}

int32_t FSM::GetCurrentState() const {
    // -1 stands for no current state, so a state with id -1 could not be told apart from it.
    return currentState == nullptr ? -1 : currentState->GetId();
}

void FSM::Tick() {
    if (currentState != nullptr) {
        ProcessStateAction(currentState, TickProcessor());
    }
}

void FSM::LateTick() {
    if (currentState != nullptr) {
        ProcessStateAction(currentState, LateTickProcessor());
    }
}

void FSM::FixedTick() {
    if (currentState != nullptr) {
        ProcessStateAction(currentState, FixedTickProcessor());
    }
}

void FSM::EnterState(FSMState* state) {
    ProcessStateAction(state, EnterProcessor());
}

void FSM::ExitState(FSMState* state) {
    FSMState* stateOnExit = currentState;
    ProcessStateAction(state, [this, stateOnExit](FSMAction& action) {
        if (currentState != stateOnExit) {
            engine::Debug::LogError(kChangeOnExitError);
        }
        action.OnExit();
    });
}

void FSM::ProcessStateAction(FSMState* state, const StateActionProcessor& actionProcessor) {
    const auto& actions = state->GetActions();
    if (actions.empty()) {
        return;
    }
    // Remembered so the loop ends once a handler switches state: if the second of three actions
    // sends an event that does so, the third isn't run for the state just left.
    FSMState* stateOnStart = currentState;
    for (size_t i = 0; i < actions.size() && currentState == stateOnStart; ++i) {
        // Copy the pointer first: a handler may add actions and move the list.
        FSMAction* action = actions[i];
        actionProcessor(*action);
    }
}

} // namespace Common::FSM
