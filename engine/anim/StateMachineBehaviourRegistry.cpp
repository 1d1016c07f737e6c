/*
 * Answers name lookups for state behaviour types and for the fields a type describes; a miss comes
 * back as a null pointer.
 */
#include "engine/anim/StateMachineBehaviourRegistry.h"

namespace engine {

const FieldInfo* StateMachineBehaviourType::FindField(std::string_view name) const {
    if (!fields)
        return nullptr;
    for (const FieldInfo& field : *fields)
        if (field.name == name)
            return &field;
    return nullptr;
}

const StateMachineBehaviourFactory* StateMachineBehaviourRegistry::Find(std::string_view name) const {
    const StateMachineBehaviourType* type = FindType(name);
    return type ? &type->create : nullptr;
}

const StateMachineBehaviourType* StateMachineBehaviourRegistry::FindType(std::string_view name) const {
    // The map's transparent std::less<> lets a string_view be searched without building a
    // std::string.
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

} // namespace engine
