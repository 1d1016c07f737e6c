#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class FrameClock;

// Runs every started routine once per frame, after Update, when its wait is over.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;
    int activeCount() const;

    // The routine phase of the frame.
    void Resume();
    // Destroys every routine (engine shutdown).
    void Clear();

    // Used by the promise for nested routines.
    RoutineHandle StartChild(unsigned parentId, Routine child);

private:
    struct Entry {
        unsigned id = 0;
        Routine::Handle handle;
        Ref<Behaviour> owner;
        const Behaviour* ownerKey = nullptr;
        bool running = false;
        bool stopped = false;
    };
    Entry* Find(unsigned id);
    const Entry* Find(unsigned id) const;
    // Resumes one routine; false when it finished or was stopped (the entry is then dead).
    void Step(Entry& entry);
    bool Ready(Entry& entry);
    // Logs the exception the routine (or its wait) threw and ends it.
    void Fail(Entry& entry);
    void Kill(Entry& entry);
    void Compact();

    const FrameClock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    unsigned nextId_ = 1;
    int depth_ = 0; // > 0 while routines are being resumed
    bool dirty_ = false;
};

} // namespace engine
