/*
 * Runs coroutines on behalf of behaviours. Start takes over the coroutine frame and runs it to its
 * first wait; after that Resume polls the waits once per pass and steps the routines that are due.
 * Stopping is done in two stages: Kill or Step marks an entry stopped, which hides it from Find,
 * and Compact erases it later, when nothing is being stepped. Entries live behind unique_ptr, so
 * an Entry pointer survives growth of the vector when a routine starts another one.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineScheduler::Entry* RoutineScheduler::Find(unsigned id) {
    for (auto& e : entries_)
        if (e->id == id && !e->stopped)
            return e.get();
    return nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::Find(unsigned id) const {
    for (auto& e : entries_)
        if (e->id == id && !e->stopped)
            return e.get();
    return nullptr;
}

// The routine must hold a coroutine, because its promise is used without a test. The returned id
// may already belong to a finished routine; IsRunning then answers false.
RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->handle = routine.Release();
    entry->owner = &owner;
    entry->ownerKey = &owner;
    // Set before the first step, because awaiting a nested routine reads both the scheduler and
    // the id from the promise.
    entry->handle.promise().scheduler = this;
    entry->handle.promise().id = entry->id;
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    // Runs at once up to its first wait.
    Step(*raw);
    return {raw->id};
}

// Returns an empty handle when the parent has stopped or its owner is destroyed. The awaiting
// routine then carries on without waiting.
RoutineHandle RoutineScheduler::StartChild(unsigned parentId, Routine child) {
    Entry* parent = Find(parentId);
    Behaviour* owner = parent ? parent->owner.get() : nullptr;
    if (!owner)
        return {};
    return Start(*owner, std::move(child));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return Find(handle.id) != nullptr;
}

int RoutineScheduler::activeCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

// A coroutine may be destroyed only while suspended, so a running one is just marked here and Step
// destroys it once control comes back.
void RoutineScheduler::Kill(Entry& e) {
    if (e.stopped)
        return;
    e.stopped = true;
    dirty_ = true;
    // A routine that stops itself keeps its frame until it suspends.
    if (!e.running && e.handle) {
        // The handle is emptied first, so destructors run by destroy() find no frame left on this
        // entry.
        auto h = std::exchange(e.handle, {});
        h.destroy();
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* e = Find(handle.id))
        Kill(*e);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    // Matches on the raw address, which still works once the owner's Ref reads null. Indexing also
    // tolerates entries being appended while frames are destroyed.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->ownerKey == &owner)
            Kill(*entries_[i]);
}

void RoutineScheduler::Step(Entry& e) {
    e.running = true;
    ++depth_;
    e.handle.resume();
    --depth_;
    // Cleared before the error test, because Fail ends in Kill, which leaves the frame of a
    // running entry alone.
    e.running = false;
    if (e.handle.promise().error) {
        Fail(e);
        return;
    }
    if (e.handle.done() || e.stopped) {
        e.stopped = true;
        dirty_ = true;
        auto h = std::exchange(e.handle, {});
        h.destroy();
    }
}

void RoutineScheduler::Fail(Entry& e) {
    auto& promise = e.handle.promise();
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(promise.error);
    } catch (const std::exception& ex) {
        what = ex.what();
    } catch (...) {
    }
    promise.error = nullptr;
    Behaviour* owner = e.owner.get();
    Debug::EngineError("routine on '" + (owner ? owner->gameObject().name : std::string("?")) +
                       "' threw: " + what);
    Kill(e);
}

bool RoutineScheduler::Ready(Entry& e) {
    RoutineWait& w = e.handle.promise().wait;
    // A routine that yields in frame 10 has yieldFrame 10 and is first considered in frame 11.
    if (clock_.frameCount() <= w.yieldFrame)
        return false;
    switch (w.kind) {
    case RoutineWait::Frame:
        return true;
    case RoutineWait::GameTime:
        // The amount is already a deadline. The small tolerance absorbs rounding in summed frame
        // times: ten steps of 0.1 add up to slightly less than 1.0.
        return clock_.timeAsDouble() >= w.amount - 1e-9;
    case RoutineWait::RealTime:
        if (!w.armed) {
            // Polled first in the frame after the yield, like a custom yield instruction.
            w.armed = true;
            // Turns the duration into a deadline once: 2 seconds first polled at 10.5 becomes
            // 12.5.
            w.amount += clock_.realtimeSinceStartup();
        }
        return clock_.realtimeSinceStartup() >= w.amount - 1e-9;
    case RoutineWait::Predicate:
        if (!w.predicate)
            return true;
        try {
            return w.predicate();
        } catch (...) {
            // Counts as the routine throwing: reported and ended without resuming it.
            e.handle.promise().error = std::current_exception();
            return false;
        }
    case RoutineWait::Child:
        // A child that finished, threw or was stopped releases its parent alike. The child sits
        // after its parent in the list, so one that ends in its own step lets the parent go on in
        // the next pass.
        return Find(w.child) == nullptr;
    }
    return true;
}

void RoutineScheduler::Resume() {
    // Routines started during this pass wait for the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->stopped || !e->handle)
            continue;
        Behaviour* owner = e->owner.get();
        // An inactive owner ends the routine instead of pausing it; activating the object again
        // does not bring it back.
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            Kill(*e);
            continue;
        }
        if (Ready(*e))
            Step(*e);
        else if (e->handle.promise().error)
            Fail(*e);
    }
    Compact();
}

// Erasing is put off while a step is on the call stack, since that step still uses its entry. The
// dirty flag stays set, so a later pass does the work.
void RoutineScheduler::Compact() {
    if (!dirty_ || depth_ > 0)
        return;
    dirty_ = false;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](auto& e) { return e->stopped && !e->running && !e->handle; }),
                   entries_.end());
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e->handle && !e->running) {
            auto h = std::exchange(e->handle, {});
            h.destroy();
        }
    entries_.clear();
}

} // namespace engine
