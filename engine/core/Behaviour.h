#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

// A component with the engine lifecycle. Hooks run in the frame order of Engine::Tick.
class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }
    // `c` as a Behaviour, or null when it is another kind of component.
    static Behaviour* Of(Component* c) { return c && c->isBehaviour_ ? static_cast<Behaviour*>(c) : nullptr; }
    static const Behaviour* Of(const Component* c) {
        return c && c->isBehaviour_ ? static_cast<const Behaviour*>(c) : nullptr;
    }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it then resumes after Update each frame.
    // Routines die when the object is deactivated or destroyed (not when disabled).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics messages reach disabled behaviours too (on active objects).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    // Lifecycle plumbing for the engine and loaders.
    void MarkAwoken() { awoken_ = true; }
    void EnableIfNeeded(class Engine& engine);

private:
    friend class Engine;
    friend class GameObject;

    // The per-frame hooks. The engine calls only the ones a class overrides: these defaults
    // note that they were reached, and the behaviour leaves that hook's pass for good. They are
    // private so that an override cannot call them and be taken for a missing one.
    virtual void FixedUpdate() { missingHooks_ |= 1u << kFixedUpdateHook; }
    virtual void Update() { missingHooks_ |= 1u << kUpdateHook; }
    virtual void LateUpdate() { missingHooks_ |= 1u << kLateUpdateHook; }
    enum Hook { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kHookCount };
    unsigned missingHooks_ = 0;
    int hookSlot_[kHookCount] = {-1, -1, -1};

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyCalled_ = false; // OnDestroy ran (or is running): never twice
    int updateSlot_ = -1;
};

} // namespace engine
