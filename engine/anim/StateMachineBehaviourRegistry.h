#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/content/Fields.h"

namespace engine {

using StateMachineBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

// A registered state behaviour type: how to make one and, for a type that describes its fields,
// the fields a controller file may set on it.
struct StateMachineBehaviourType {
    StateMachineBehaviourFactory create;
    const std::vector<FieldInfo>* fields = nullptr; // null: no fields can be set
    // The behaviour as the described type, for the fields' offsets.
    void* (*self)(StateMachineBehaviour*) = nullptr;

    const FieldInfo* FindField(std::string_view name) const;
};

// State behaviour types that controller files may name. Owned by whoever sets up content (the
// game registers its types before loading controllers); nothing registers itself.
class StateMachineBehaviourRegistry {
public:
    template <class T> void Register(std::string name) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
        StateMachineBehaviourType type;
        type.create = [] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>()); };
        if constexpr (Described<T>) {
            type.fields = &DescribedFields<T>();
            type.self = [](StateMachineBehaviour* b) -> void* { return dynamic_cast<T*>(b); };
        }
        types_[std::move(name)] = std::move(type);
    }
    // Null when the name is not registered.
    const StateMachineBehaviourFactory* Find(std::string_view name) const;
    const StateMachineBehaviourType* FindType(std::string_view name) const;

private:
    std::map<std::string, StateMachineBehaviourType, std::less<>> types_;
};

} // namespace engine
