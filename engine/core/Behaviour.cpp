/*
 * Keeps OnEnable and OnDisable paired as a behaviour is switched on and off, and passes its
 * routines to the engine. The enableCalled_ flag tells which of the two hooks is due, so repeated
 * calls run neither twice.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

void Behaviour::EnableIfNeeded(Engine& e) {
    if (!enabled_ || enableCalled_ || IsDestroyed() || !gameObject().activeInHierarchy())
        return;
    // Set before the hook: if OnEnable disables the behaviour, OnDisable still follows.
    enableCalled_ = true;
    e.OnBehaviourEnabled(*this);
    e.Guard(*this, "OnEnable", [&] { OnEnable(); });
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value)
        return;
    enabled_ = value;
    // Before Awake only the flag changes, and no hook runs.
    if (IsDestroyed() || !awoken_)
        return;
    Engine& e = Engine::Current();
    if (value) {
        EnableIfNeeded(e);
    } else if (enableCalled_) {
        // Reached only if OnEnable was called; a behaviour on an object that was never active gets
        // no OnDisable.
        enableCalled_ = false;
        e.OnBehaviourDisabled(*this);
        e.Guard(*this, "OnDisable", [&] { OnDisable(); });
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine)
        return {};
    if (IsDestroyed() || !gameObject().activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + gameObject().name +
                        "' is inactive!");
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (handle)
        Engine::Current().routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    Engine::Current().routines().StopAll(*this);
}

} // namespace engine
