#pragma once

#include <string_view>

namespace engine {

class AnimationClip;

// What an animation event passes to its handler.
struct AnimationEventArgs {
    std::string_view functionName;
    float time = 0; // in the clip
    float floatParameter = 0;
    int intParameter = 0;
    std::string_view stringParameter;
    const AnimationClip* clip = nullptr;
};

// Mixed into behaviours that take animation events: the animator offers each event to every
// component of its object that has this interface, in component order. Return true when the
// name was handled; an event nobody handles is warned about once per animator and name.
class AnimationEventTarget {
public:
    virtual bool OnAnimationEvent(std::string_view functionName, const AnimationEventArgs& args) = 0;

protected:
    ~AnimationEventTarget() = default;
};

} // namespace engine
