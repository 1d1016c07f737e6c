#pragma once

#include "engine/core/EngineSubsystem.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Engine;

// Puts one TweenManager into an engine's frame loop: Normal tweens after every Update, Late
// tweens after every LateUpdate, Fixed tweens once per fixed step (which the engine only runs
// while time moves). While it exists its manager is TweenManager::Current(). Destroy it before
// the engine it joined.
class TweenSubsystem final : public EngineSubsystem {
public:
    explicit TweenSubsystem(Engine& engine);
    ~TweenSubsystem() override;
    TweenSubsystem(const TweenSubsystem&) = delete;
    TweenSubsystem& operator=(const TweenSubsystem&) = delete;

    TweenManager& manager() { return manager_; }

    void FixedStep(float step) override { manager_.Update(UpdateType::Fixed, step, step); }
    void AfterUpdate(float deltaTime, float unscaledDeltaTime) override {
        manager_.Update(UpdateType::Normal, deltaTime, unscaledDeltaTime);
    }
    void AfterLateUpdate(float deltaTime, float unscaledDeltaTime) override {
        manager_.Update(UpdateType::Late, deltaTime, unscaledDeltaTime);
    }

private:
    Engine& engine_;
    TweenManager manager_; // uninstalls itself as Current() when destroyed
};

} // namespace engine
