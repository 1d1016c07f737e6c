/*
 * Looks up a behaviour's factory by name, without building a string for the key.
 */
#include "engine/anim/StateMachineBehaviourRegistry.h"

namespace engine {

const StateMachineBehaviourFactory* StateMachineBehaviourRegistry::Find(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

} // namespace engine
