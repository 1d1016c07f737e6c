#pragma once

#include <vector>

#include "engine/core/EngineSubsystem.h"

namespace engine {

class Animator;
class Engine;

// Puts the animators into an engine's frame loop: each enabled animator on an active object
// updates once per frame after routines and before LateUpdate. While it exists it is the
// subsystem that animators join when enabled; create it before the scenes whose animators it
// should drive, and destroy it before the engine it joined.
class AnimatorSubsystem final : public EngineSubsystem {
public:
    explicit AnimatorSubsystem(Engine& engine);
    ~AnimatorSubsystem() override;
    AnimatorSubsystem(const AnimatorSubsystem&) = delete;
    AnimatorSubsystem& operator=(const AnimatorSubsystem&) = delete;

    static AnimatorSubsystem* CurrentOrNull();

    void Animate(float deltaTime) override;

    void Add(Animator* animator);
    void Remove(Animator* animator);
    int animatorCount() const;

private:
    Engine& engine_;
    std::vector<Animator*> animators_; // null = removed during a pass
    bool dirty_ = false;
    AnimatorSubsystem* previous_ = nullptr;
};

} // namespace engine
