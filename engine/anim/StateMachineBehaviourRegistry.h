#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

using StateMachineBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

// State behaviour types that controller files may name. Owned by whoever sets up content (the
// game registers its types before loading controllers); nothing registers itself.
class StateMachineBehaviourRegistry {
public:
    template <class T> void Register(std::string name) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
        factories_[std::move(name)] = [] {
            return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>());
        };
    }
    // Null when the name is not registered.
    const StateMachineBehaviourFactory* Find(std::string_view name) const;

private:
    std::map<std::string, StateMachineBehaviourFactory, std::less<>> factories_;
};

} // namespace engine
