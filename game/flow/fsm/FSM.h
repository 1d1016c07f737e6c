#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/flow/fsm/FSMAction.h"
#include "game/flow/fsm/FSMState.h"

namespace Common::FSM {

// A plain finite-state machine: it only runs when its owner calls it. Misuse is reported on
// the diagnostic log, never thrown.
class FSM {
public:
    // Which handler a walk over a state's actions calls.
    using StateActionProcessor = std::function<void(FSMAction&)>;

    explicit FSM(std::string name) : name(std::move(name)) {}
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    const std::string& Name() const { return name; }

    // Null when the id is taken; the existing state is left as it was.
    FSMState* AddState(int32_t id);
    void Start(int32_t stateId);
    // Leaves the current state (if any) and enters `state`; any state may follow any other.
    void ChangeToState(FSMState* state);

    void SendEvent(int32_t eventId);
    FSMState* ResolveTransition(int32_t eventId) const;

    // -1 before the first state change.
    int32_t GetCurrentState() const;
    bool HasCurrentState() const { return currentState != nullptr; }

    void Tick();
    void LateTick();
    void FixedTick();

protected:
    void EnterState(FSMState* state);
    void ExitState(FSMState* state);
    // Calls `actionProcessor` on each action of `state` in order. The length is re-read
    // every step so actions added meanwhile run too, and the walk stops as soon as the
    // machine has moved to another state.
    void ProcessStateAction(FSMState* state, const StateActionProcessor& actionProcessor);

private:
    std::string name;
    FSMState* currentState = nullptr;
    std::map<int32_t, std::unique_ptr<FSMState>> stateMap;
};

} // namespace Common::FSM
