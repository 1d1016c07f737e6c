/*
 * Keeps one state's event-to-destination map and its ordered list of actions. The state decides
 * nothing itself: an event sent to it goes to the owning machine, and GetTransition only answers
 * where an event would lead. Setup mistakes are logged and the call returns, so a badly built
 * state still works with what it accepted.
 */
#include "game/flow/fsm/FSMState.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "game/flow/fsm/FSM.h"
#include "game/flow/fsm/FSMAction.h"

namespace Common::FSM {

void FSMState::AddTransition(int32_t eventId, FSMState* destinationState) {
    if (transitionMap.contains(eventId)) {
        engine::Debug::LogError("state " + std::to_string(id) + " already contains transition for " +
                                std::to_string(eventId));
        return;
    }
    transitionMap.emplace(eventId, destinationState);
}

// Null means no usable mapping. AddTransition stores a null destination as given, so null alone
// does not prove the event is unmapped.
FSMState* FSMState::GetTransition(int32_t eventId) const {
    auto it = transitionMap.find(eventId);
    return it == transitionMap.end() ? nullptr : it->second;
}

void FSMState::AddAction(FSMAction* action) {
    if (action == nullptr) {
        engine::Debug::LogWarning("This state cannot take a null action");
        return;
    }
    // Compares addresses, so two separate actions of the same class can both be added.
    if (std::find(actions.begin(), actions.end(), action) != actions.end()) {
        engine::Debug::LogWarning("This state already contains " + action->ToString());
        return;
    }
    if (action->GetOwner() != this) {
        // Still added: sharing an action between states is odd but workable.
        engine::Debug::LogWarning("This state doesn't own " + action->ToString());
    }
    actions.push_back(action);
}

// False when the action was not in the list. Erasing keeps the order of the rest but moves later
// actions down one index, and the action object itself is not deleted.
bool FSMState::RemoveAction(FSMAction* action) {
    auto it = std::find(actions.begin(), actions.end(), action);
    if (it == actions.end()) {
        return false;
    }
    actions.erase(it);
    return true;
}

// Only the event id is passed on; the machine is not told which state sent it.
void FSMState::SendEvent(int32_t eventId) {
    owner->SendEvent(eventId);
}

} // namespace Common::FSM
