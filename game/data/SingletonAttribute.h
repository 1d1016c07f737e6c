#pragma once

#include <string_view>

// Placed on a singleton type as `static constexpr SingletonAttribute singletonAttribute{...}`:
// the template to load when no instance exists, and whether the instance outlives scene loads.
struct SingletonAttribute {
    std::string_view Name;
    bool IsDontDestroy = false;
};
