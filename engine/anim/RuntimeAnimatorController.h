#pragma once

#include "engine/content/Asset.h"

namespace engine {

class AnimationClip;
class AnimatorController;

// What an animator plays: a controller, or an override set over one.
class RuntimeAnimatorController : public Asset {
public:
    // The state machine (null when an override set has no base yet).
    virtual const AnimatorController* baseController() const = 0;
    // The clip to play where the state machine names `original`.
    virtual const AnimationClip* Resolve(const AnimationClip* original) const = 0;
    // Changes whenever Resolve would answer differently, so animators know to rebind.
    virtual unsigned version() const { return 0; }
};

} // namespace engine
