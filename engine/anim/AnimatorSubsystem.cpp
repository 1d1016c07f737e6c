/*
 * Evaluates the active, enabled animators on each Animate call and keeps the list they join and
 * leave. Constructing a subsystem makes it the current one and remembers its predecessor, which
 * the destructor puts back. Removal only blanks a slot; the end of a pass closes the gaps.
 */
#include "engine/anim/AnimatorSubsystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
AnimatorSubsystem* gCurrent = nullptr;
} // namespace

AnimatorSubsystem::AnimatorSubsystem(Engine& engine) : engine_(engine), previous_(gCurrent) {
    gCurrent = this;
    engine_.AddSubsystem(this);
}

AnimatorSubsystem::~AnimatorSubsystem() {
    engine_.RemoveSubsystem(this);
    if (gCurrent == this)
        gCurrent = previous_;
}

AnimatorSubsystem* AnimatorSubsystem::CurrentOrNull() {
    return gCurrent;
}

void AnimatorSubsystem::Add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void AnimatorSubsystem::Remove(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    // Erasing here would shift later animators under Animate's running index and make it skip one.
    if (it != animators_.end()) {
        *it = nullptr;
        dirty_ = true;
    }
}

int AnimatorSubsystem::animatorCount() const {
    return static_cast<int>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimatorSubsystem::Animate(float deltaTime) {
    const float unscaled = Time::unscaledDeltaTime();
    // Animators enabled by a callback during the pass start next frame.
    const std::size_t count = animators_.size();
    // An index stays valid when Add grows the vector during the pass, where an iterator might not.
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        if (a && a->isActiveAndEnabled())
            a->Evaluate(a->FrameDelta(deltaTime, unscaled));
    }
    if (dirty_) {
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
        dirty_ = false;
    }
}

} // namespace engine
