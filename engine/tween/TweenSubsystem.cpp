#include "engine/tween/TweenSubsystem.h"

#include "engine/core/Engine.h"

namespace engine {

TweenSubsystem::TweenSubsystem(Engine& engine) : engine_(engine) {
    TweenManager::SetCurrent(&manager_);
    engine_.AddSubsystem(this);
}

TweenSubsystem::~TweenSubsystem() {
    engine_.RemoveSubsystem(this);
    // Drop the tweens first: their callbacks may refer to objects of this run.
    manager_.Clear();
}

} // namespace engine
