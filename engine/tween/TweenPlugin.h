#pragma once

namespace engine {

namespace detail {
struct TweenData;
} // namespace detail

// The value side of a tweener: where the start comes from and how a point of the cycle turns
// into a write on the target. The timing side (delay, loops, callbacks) lives in TweenManager.
class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;

    // Captures the start value from the target (honouring From / relative). Called once, when
    // the tween first starts up. Returning false kills the tween without callbacks.
    virtual bool Startup(detail::TweenData& tween) = 0;

    // Writes the value at `time` of a cycle of `duration` (already mirrored for Yoyo). `cycles`
    // is the number of whole cycles to add for incremental loops (0 otherwise).
    virtual void Apply(const detail::TweenData& tween, float time, float duration, int cycles) = 0;
};

} // namespace engine
