#pragma once

#include <string_view>

namespace engine {

// What GetCurrentAnimatorStateInfo reports about a playing state.
struct AnimatorStateInfo {
    std::string_view name;      // the state's name
    std::string_view layerName; // for "Layer.State" full names
    int shortNameHash = 0;      // Animator::StringToHash(name)
    float normalizedTime = 0;   // state time / length; counts loops (1.5 is halfway through the second)
    float length = 0;           // of its clip in seconds (1 for a state without a clip)
    float speed = 1;            // the state's speed
    bool loop = false;

    // True for the state's own name or "<layer>.<state>".
    bool IsName(std::string_view n) const {
        if (n == name)
            return true;
        return n.size() == layerName.size() + 1 + name.size() && n.substr(0, layerName.size()) == layerName &&
               n[layerName.size()] == '.' && n.substr(layerName.size() + 1) == name;
    }
};

} // namespace engine
