#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

namespace {
RoutineWait Arm(RoutineWait::Kind kind, double amount) {
    RoutineWait w;
    w.kind = kind;
    w.amount = amount;
    // Between ticks the frame count already names the coming frame; that frame must resume.
    Engine& e = Engine::Current();
    w.yieldFrame = e.clock().frameCount() - (e.insideFrame() ? 0 : 1);
    return w;
}
} // namespace

Routine::promise_type::Await Routine::promise_type::await_transform(NextFrame) {
    wait = Arm(RoutineWait::Frame, 0);
    return {};
}

Routine::promise_type::Await Routine::promise_type::await_transform(Seconds s) {
    // The deadline counts from the game time of the frame that yields.
    wait = Arm(RoutineWait::GameTime, Engine::Current().clock().timeAsDouble() + s.seconds);
    return {};
}

Routine::promise_type::Await Routine::promise_type::await_transform(RealSeconds s) {
    wait = Arm(RoutineWait::RealTime, s.seconds);
    return {};
}

Routine::promise_type::Await Routine::promise_type::await_transform(Until u) {
    wait = Arm(RoutineWait::Predicate, 0);
    wait.predicate = std::move(u.predicate);
    return {};
}

Routine::promise_type::Await Routine::promise_type::await_transform(Routine child) {
    wait = Arm(RoutineWait::Child, 0);
    if (!scheduler || !child)
        return {true};
    RoutineHandle h = scheduler->StartChild(id, std::move(child));
    if (!h || !scheduler->IsRunning(h))
        return {true}; // finished (or failed) without waiting
    wait.child = h.id;
    return {};
}

} // namespace engine
