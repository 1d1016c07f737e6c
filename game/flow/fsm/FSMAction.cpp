/*
 * Builds an action's printable name from typeid on *this, which sees the derived class because
 * FSMAction has virtual methods.
 */
#include "game/flow/fsm/FSMAction.h"

#include <typeinfo>

#include "engine/core/Object.h"

namespace Common::FSM {

std::string FSMAction::ToString() const {
    return engine::TypeNameOf(typeid(*this));
}

} // namespace Common::FSM
