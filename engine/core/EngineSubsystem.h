#pragma once

namespace engine {

// A system that joins the frame loop (physics, tweens, animation, rendering, audio).
// The engine calls each hook at its place in Engine::Tick, in registration order.
class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
    // After FixedUpdate of every behaviour, once per fixed step of `step` seconds.
    virtual void FixedStep(float /*step*/) {}
    // Before Update: pointer and key events become messages.
    virtual void ProcessInput() {}
    // After every behaviour's Update (normal-update tweens).
    virtual void AfterUpdate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    // After routines (animators).
    virtual void Animate(float /*deltaTime*/) {}
    // After every behaviour's LateUpdate (late tweens).
    virtual void AfterLateUpdate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    // After deferred destroys.
    virtual void Render() {}
};

} // namespace engine
