#pragma once

#include <memory>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Behaviour;
class EngineSubsystem;
class GameObject;
class Component;

struct EngineConfig {
    uint32_t seed = 0x5eed1234u;
};

// One running game: frame loop, scenes, routines and the generator. While it exists it is the
// engine that Time, Random, SceneManager::Instance and object creation refer to.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // One frame: scene operations, Start, fixed steps, input, Update, routines, animation,
    // LateUpdate, deferred destroys, render.
    void Tick(double realDelta);
    static constexpr double kHeadlessDelta = 1.0 / 60.0;

    FrameClock& clock() { return clock_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    RandomGenerator& random() { return random_; }

    void AddSubsystem(EngineSubsystem* system);
    void RemoveSubsystem(EngineSubsystem* system);

    // Focus and pause messages, sent to every active behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    // The app leaves for the background (focus lost) or comes back, as a phone reports it:
    // focus first on the way out, pause first on the way back, each message once per change.
    // The window, a full-screen advert and the automation driver all go through here.
    void SetApplicationFocused(bool focused);
    bool applicationFocused() const { return appFocused_; }

    // Per-engine state another module keeps (the lists of what draws and what takes pointer
    // hits), made on first use. It outlives every object of the engine, so components may
    // leave it from OnDisable during shutdown.
    template <class T> T& Extension();

    int behaviourCount() const;
    // How many behaviours each per-frame pass calls: those enabled whose class overrides the
    // hook (a class is found out on its first call of a hook it lacks).
    struct PassSizes {
        int fixedUpdate = 0, update = 0, lateUpdate = 0;
    };
    PassSizes passSizes() const;
    bool insideFrame() const { return inFrame_; }

    // Lifecycle plumbing used by GameObject and Object.
    void OnBehaviourEnabled(Behaviour& b);
    void OnBehaviourDisabled(Behaviour& b);
    void QueueDestroy(Object* object);
    void DestroyNow(Object* object);
    void Bury(std::unique_ptr<Object> object);
    // Runs a behaviour callback, turning an escaping exception into a logged error.
    template <class F> void Guard(Behaviour& b, const char* hook, F&& f);

private:
    // Calls `hook` (a Behaviour::Hook) on the started behaviours of its pass, in enable order.
    template <class F> void RunHookPass(int hook, const char* name, F&& call);
    void LeaveHookPass(Behaviour& b, int hook);
    void RunStartPass();
    void FlushDestroys();
    void DestroyGameObject(GameObject& go);
    void DestroyComponent(Component& c);
    void ReportException(Behaviour& b, const char* hook, const char* what);
    void BroadcastToAll(const char* hook, void (*call)(Behaviour&, bool), bool value);

    template <class T> static constexpr char kExtensionKey = 0;
    struct ExtensionSlot {
        const void* key;
        std::shared_ptr<void> value;
    };
    std::vector<ExtensionSlot> extensions_; // before scenes_: destroyed after them

    FrameClock clock_;
    RandomGenerator random_;
    SceneManager scenes_;
    RoutineScheduler routines_;
    std::vector<EngineSubsystem*> subsystems_;
    std::vector<Behaviour*> updatable_; // enabled behaviours on active objects; null = removed
    // Per hook, the enabled behaviours whose class overrides it, in enable order; null = removed.
    static constexpr int kHookPasses = 3; // FixedUpdate, Update, LateUpdate
    std::vector<Behaviour*> hookPasses_[kHookPasses];
    bool updatableDirty_ = false;
    bool appFocused_ = true;
    bool appPaused_ = false;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    bool inFrame_ = false;
    Engine* previous_ = nullptr;
};

template <class T> T& Engine::Extension() {
    for (const ExtensionSlot& slot : extensions_)
        if (slot.key == &kExtensionKey<T>)
            return *static_cast<T*>(slot.value.get());
    auto value = std::make_shared<T>();
    T& ref = *value;
    extensions_.push_back({&kExtensionKey<T>, std::move(value)});
    return ref;
}

template <class F> void Engine::Guard(Behaviour& b, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportException(b, hook, e.what());
    } catch (...) {
        ReportException(b, hook, "unknown exception");
    }
}

} // namespace engine
