#pragma once

#include "engine/tween/Tween.h"

namespace engine {

// Handle to a sequence: a timeline of nested tweens and callbacks, played as one tween.
// Building calls are ignored once the sequence has started. A tween can be added to one
// sequence only, before it starts; from then on it is driven by the sequence (auto-kill off,
// the sequence's update type and time scale) and cannot be controlled on its own.
class Sequence final : public TweenControls<Sequence> {
public:
    Sequence() = default;

    operator Tween() const { return Tween(manager_, index_, generation_); }

    // At the current end of the timeline.
    Sequence Append(Tween tween) const;
    // At the start time of the last item added (a tween, interval or callback).
    Sequence Join(Tween tween) const;
    // At an absolute time (negative counts as 0).
    Sequence Insert(float time, Tween tween) const;
    // At the start; everything already there moves later by the tween's length.
    Sequence Prepend(Tween tween) const;
    Sequence AppendInterval(float interval) const;
    Sequence PrependInterval(float interval) const;
    Sequence AppendCallback(TweenCallback callback) const;
    Sequence InsertCallback(float time, TweenCallback callback) const;
    Sequence JoinCallback(TweenCallback callback) const;
    Sequence PrependCallback(TweenCallback callback) const;

private:
    friend class TweenManager;
    using TweenControls<Sequence>::TweenControls;
};

} // namespace engine
