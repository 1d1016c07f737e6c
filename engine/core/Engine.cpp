/*
 * Drives the frame loop, tracks which behaviours take part in it, and tears objects down. Enabling
 * a behaviour lists it in updatable_ and in the hook passes, and queues its Start; Tick walks
 * these lists between the clock and subsystem steps. Disabling only nulls the entries, and
 * FlushDestroys closes the gaps later. Destruction runs the callbacks, marks the objects destroyed
 * and parks their memory in the graveyard until a flush empties it. Behaviour callbacks go through
 * Guard, so one that throws is logged and the frame goes on.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// The running engine. Nested engines (tools, tests) restore the outer one when they end.
Engine*& CurrentSlot() {
    static Engine* current = nullptr;
    return current;
}
} // namespace

Engine::Engine(EngineConfig config) : random_(config.seed), routines_(clock_) {
    previous_ = CurrentSlot();
    CurrentSlot() = this;
}

// The engine stays current until its objects are gone, because deactivating an object looks up
// Engine::Current(). Restoring previous_ last means nested engines must end in reverse order of
// creation.
Engine::~Engine() {
    scenes_.UnloadAll();
    FlushDestroys();
    routines_.Clear();
    graveyard_.clear();
    CurrentSlot() = previous_;
}

Engine& Engine::Current() {
    Engine* e = CurrentSlot();
    if (!e)
        throw std::logic_error("no engine is running");
    return *e;
}

Engine* Engine::CurrentOrNull() {
    return CurrentSlot();
}

void Engine::AddSubsystem(EngineSubsystem* system) {
    if (system && std::find(subsystems_.begin(), subsystems_.end(), system) == subsystems_.end())
        subsystems_.push_back(system);
}

void Engine::RemoveSubsystem(EngineSubsystem* system) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), system), subsystems_.end());
}

int Engine::behaviourCount() const {
    return static_cast<int>(std::count_if(updatable_.begin(), updatable_.end(), [](auto* b) { return b; }));
}

Engine::PassSizes Engine::passSizes() const {
    auto live = [](const std::vector<Behaviour*>& pass) {
        return static_cast<int>(std::count_if(pass.begin(), pass.end(), [](auto* b) { return b; }));
    };
    return {live(hookPasses_[Behaviour::kFixedUpdateHook]), live(hookPasses_[Behaviour::kUpdateHook]),
            live(hookPasses_[Behaviour::kLateUpdateHook])};
}

// A repeated call changes nothing: a slot of -1 means not listed, and startQueued_ keeps out a
// second Start request. Hooks already found missing are skipped, so re-enabling does not rejoin a
// pass the behaviour has left.
void Engine::OnBehaviourEnabled(Behaviour& b) {
    static_assert(Behaviour::kHookCount == kHookPasses, "one pass per per-frame hook");
    if (b.updateSlot_ < 0) {
        b.updateSlot_ = static_cast<int>(updatable_.size());
        updatable_.push_back(&b);
    }
    for (int h = 0; h < kHookPasses; ++h) {
        if (b.hookSlot_[h] >= 0 || (b.missingHooks_ & (1u << h)))
            continue;
        b.hookSlot_[h] = static_cast<int>(hookPasses_[h].size());
        hookPasses_[h].push_back(&b);
    }
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        pendingStart_.emplace_back(&b);
    }
}

void Engine::OnBehaviourDisabled(Behaviour& b) {
    if (b.updateSlot_ >= 0) {
        // Nulled, not erased: erasing would shift later entries away from their stored slots and
        // upset a pass under way.
        updatable_[b.updateSlot_] = nullptr;
        b.updateSlot_ = -1;
        updatableDirty_ = true;
    }
    for (int h = 0; h < kHookPasses; ++h)
        LeaveHookPass(b, h);
}

void Engine::LeaveHookPass(Behaviour& b, int hook) {
    if (b.hookSlot_[hook] < 0)
        return;
    hookPasses_[hook][b.hookSlot_[hook]] = nullptr;
    b.hookSlot_[hook] = -1;
    updatableDirty_ = true;
}

void Engine::ReportException(Behaviour& b, const char* hook, const char* what) {
    Debug::EngineError(std::string(hook) + " of " + b.ToString() + " threw: " + what);
}

template <class F> void Engine::RunHookPass(int hook, const char* name, F&& call) {
    // Behaviours enabled during the pass join on the next one.
    std::vector<Behaviour*>& pass = hookPasses_[hook];
    const size_t n = pass.size();
    for (size_t i = 0; i < n; ++i) {
        // Read afresh each time, since an earlier callback may have nulled the slot. A behaviour
        // enabled after this frame's Start pass is skipped until its Start has run.
        Behaviour* b = pass[i];
        if (!b || !b->started_ || !b->isActiveAndEnabled())
            continue;
        Guard(*b, name, [&] { call(*b); });
        // The class does not override the hook: its default ran and did nothing.
        if (b->missingHooks_ & (1u << hook))
            LeaveHookPass(*b, hook);
    }
}

void Engine::RunStartPass() {
    // Behaviours enabled by a Start land in the emptied member list and get their own Start next
    // frame.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
        Behaviour* b = ref.get();
        if (!b)
            continue;
        b->startQueued_ = false;
        if (b->started_ || !b->isActiveAndEnabled())
            continue; // re-queued when it is enabled again
        // Set before the call, so a Start that throws is not tried again.
        b->started_ = true;
        Guard(*b, "Start", [&] { b->Start(); });
    }
}

void Engine::Tick(double realDelta) {
    inFrame_ = true;
    clock_.BeginFrame(realDelta);
    scenes_.ProcessPending(clock_.frameCount());
    RunStartPass();

    while (clock_.NextFixedStep()) {
        const float step = clock_.fixedDeltaTime();
        RunHookPass(Behaviour::kFixedUpdateHook, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
        // Walked by index, here and below, so a hook that adds a subsystem cannot invalidate the
        // loop.
        for (size_t i = 0; i < subsystems_.size(); ++i)
            subsystems_[i]->FixedStep(step);
    }
    // Until this call deltaTime() returns the fixed step; the Update hooks and subsystems below
    // need the frame's own delta.
    clock_.EndFixedSteps();

    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->ProcessInput();

    RunHookPass(Behaviour::kUpdateHook, "Update", [](Behaviour& b) { b.Update(); });
    const float dt = clock_.deltaTime(), udt = clock_.unscaledDeltaTime();
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->AfterUpdate(dt, udt);

    routines_.Resume();

    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->Animate(dt);

    RunHookPass(Behaviour::kLateUpdateHook, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->AfterLateUpdate(dt, udt);

    FlushDestroys();

    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->Render();

    clock_.EndFrame();
    inFrame_ = false;
}

void Engine::QueueDestroy(Object* object) {
    pendingDestroy_.emplace_back(object);
}

void Engine::FlushDestroys() {
    // Destroy callbacks may queue more destroys; they go in the same flush.
    while (!pendingDestroy_.empty()) {
        // Taken out first because callbacks append to pendingDestroy_; the outer loop ends when a
        // round queues nothing more.
        auto list = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : list)
            if (Object* o = r.get())
                DestroyNow(o);
    }
    // Buried behaviours have already left the lists, so the compaction below meets no freed
    // memory.
    graveyard_.clear();
    if (updatableDirty_) {
        updatableDirty_ = false;
        // Keeps enable order and rewrites the stored slots: [A, null, C] becomes [A, C], and C's
        // slot goes from 2 to 1. No hook pass is running here, so indexes may move.
        auto compact = [](std::vector<Behaviour*>& list, auto&& slotOf) {
            size_t w = 0;
            for (Behaviour* b : list)
                if (b) {
                    slotOf(*b) = static_cast<int>(w);
                    list[w++] = b;
                }
            list.resize(w);
        };
        compact(updatable_, [](Behaviour& b) -> int& { return b.updateSlot_; });
        for (int h = 0; h < kHookPasses; ++h)
            compact(hookPasses_[h], [h](Behaviour& b) -> int& { return b.hookSlot_[h]; });
    }
}

void Engine::DestroyNow(Object* object) {
    if (!object || object->IsDestroyed())
        return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObject(*go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponent(*c);
    else
        object->MarkDestroyed();
}

namespace {
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i)
        CollectSubtree(t.GetChild(i)->gameObject(), out);
}
} // namespace

void Engine::DestroyGameObject(GameObject& go) {
    if (go.destroying_)
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // Marked before any callback runs: SetActive then refuses to act on these objects, and a
    // nested destroy of one of them returns at the top.
    for (GameObject* g : subtree)
        g->destroying_ = true;
    // OnDisable for everything that was running, then OnDestroy for everything that woke.
    if (go.activeInHierarchy_)
        go.PropagateActive(false);
    for (GameObject* g : subtree) {
        // By index, because OnDestroy may attach components and reallocate the vector.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            auto* b = Behaviour::Of(g->components_[i]);
            if (!b)
                continue;
            routines_.StopAll(*b);
            OnBehaviourDisabled(*b);
            // The exchange sets the flag before the call, so a nested destroy cannot run OnDestroy
            // again. A behaviour that never woke gets none.
            if (b->awoken_ && !std::exchange(b->destroyCalled_, true))
                Guard(*b, "OnDestroy", [&] { b->OnDestroy(); });
            // Stopped a second time for routines that OnDestroy started.
            routines_.StopAll(*b);
        }
    }
    for (GameObject* g : subtree) {
        for (Component* c : g->components_) {
            if (auto* b = Behaviour::Of(c))
                OnBehaviourDisabled(*b); // in case a callback listed it again
            c->MarkDestroyed();
        }
        g->MarkDestroyed();
    }
    // Children are owned through their parent's Transform, so burying the top object carries the
    // whole subtree along.
    if (auto owned = go.transform().DetachFromOwner())
        Bury(std::move(owned));
}

void Engine::DestroyComponent(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Debug::EngineError("cannot destroy the Transform of '" + c.gameObject().name +
                           "'; destroy the GameObject instead");
        return;
    }
    if (auto* b = Behaviour::Of(&c)) {
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            OnBehaviourDisabled(*b);
            Guard(*b, "OnDisable", [&] { b->OnDisable(); });
        }
        routines_.StopAll(*b);
        if (b->awoken_ && !std::exchange(b->destroyCalled_, true))
            Guard(*b, "OnDestroy", [&] { b->OnDestroy(); });
        // After the callbacks: one that re-enabled the behaviour must not leave it listed.
        OnBehaviourDisabled(*b);
        routines_.StopAll(*b);
    }
    // OnDisable or OnDestroy may have destroyed this same component; the nested call has then
    // already marked and buried it.
    if (c.IsDestroyed())
        return;
    c.MarkDestroyed();
    c.gameObject().RemoveComponentEntry(&c);
}

void Engine::Bury(std::unique_ptr<Object> object) {
    // Freed at the end of the frame so callers further up the stack never see freed memory.
    graveyard_.push_back(std::move(object));
}

void Engine::BroadcastToAll(const char* hook, void (*call)(Behaviour&, bool), bool value) {
    // Copied because a callback may enable behaviours and grow the list. Those destroyed meanwhile
    // stay readable in the graveyard, which lets IsDestroyed filter them out.
    auto snapshot = updatable_;
    for (Behaviour* b : snapshot)
        if (b && !b->IsDestroyed() && b->awoken_)
            Guard(*b, hook, [&] { call(*b, value); });
}

void Engine::SendApplicationPause(bool paused) {
    BroadcastToAll(
        "OnApplicationPause", [](Behaviour& b, bool v) { b.OnApplicationPause(v); }, paused);
}
void Engine::SendApplicationFocus(bool focused) {
    BroadcastToAll(
        "OnApplicationFocus", [](Behaviour& b, bool v) { b.OnApplicationFocus(v); }, focused);
}
// Calls with false, false, true send focus lost, pause, then resume, focus gained; the second
// false sends nothing. Each flag changes before its message, so a callback that repeats the call
// does not send it again.
void Engine::SetApplicationFocused(bool focused) {
    if (!focused) {
        if (appFocused_) {
            appFocused_ = false;
            SendApplicationFocus(false);
        }
        if (!appPaused_) {
            appPaused_ = true;
            SendApplicationPause(true);
        }
        return;
    }
    if (appPaused_) {
        appPaused_ = false;
        SendApplicationPause(false);
    }
    if (!appFocused_) {
        appFocused_ = true;
        SendApplicationFocus(true);
    }
}

void Engine::SendApplicationQuit() {
    BroadcastToAll(
        "OnApplicationQuit", [](Behaviour& b, bool) { b.OnApplicationQuit(); }, false);
}

} // namespace engine
