/*
 * Builds a sequence's timeline by passing items to the manager with a time taken from the
 * sequence's own data. The methods are const because they change that data and not the handle;
 * each returns a copy of the handle for chaining, and a dead handle is left alone. duration marks
 * where the next Append goes, and lastInsertTime where the next Join goes.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Append(Tween tween) const {
    if (detail::TweenData* s = Live()) {
        manager_->SequenceInsert(*s, s->duration, tween, false);
    }
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    if (detail::TweenData* s = Live()) {
        manager_->SequenceInsert(*s, s->lastInsertTime, tween, false);
    }
    return *this;
}

Sequence Sequence::Insert(float time, Tween tween) const {
    if (detail::TweenData* s = Live()) {
        manager_->SequenceInsert(*s, time, tween, false);
    }
    return *this;
}

Sequence Sequence::Prepend(Tween tween) const {
    if (detail::TweenData* s = Live()) {
        manager_->SequenceInsert(*s, 0.0f, tween, true);
    }
    return *this;
}

Sequence Sequence::AppendInterval(float interval) const {
    detail::TweenData* s = Live();
    // Intervals write the timeline fields here, so they ask CanBuild themselves.
    if (s != nullptr && manager_->CanBuild(*s, "AppendInterval")) {
        // Taken before duration grows, so a Join after this starts with the interval: with
        // duration 2 and interval 1, it goes in at 2 while the end moves to 3.
        s->lastInsertTime = s->duration;
        // A negative, infinite or NaN interval counts as 0.
        s->duration += std::isfinite(interval) ? std::max(0.0f, interval) : 0.0f;
    }
    return *this;
}

Sequence Sequence::PrependInterval(float interval) const {
    detail::TweenData* s = Live();
    if (s != nullptr && manager_->CanBuild(*s, "PrependInterval")) {
        manager_->SequenceShift(*s, std::isfinite(interval) ? std::max(0.0f, interval) : 0.0f);
        // Set after the shift, so that a following Join starts where the new interval does.
        s->lastInsertTime = 0.0f;
    }
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
    if (detail::TweenData* s = Live()) {
        manager_->SequenceCallback(*s, s->duration, std::move(callback), false);
    }
    return *this;
}

Sequence Sequence::InsertCallback(float time, TweenCallback callback) const {
    if (detail::TweenData* s = Live()) {
        manager_->SequenceCallback(*s, time, std::move(callback), false);
    }
    return *this;
}

Sequence Sequence::JoinCallback(TweenCallback callback) const {
    if (detail::TweenData* s = Live()) {
        manager_->SequenceCallback(*s, s->lastInsertTime, std::move(callback), false);
    }
    return *this;
}

Sequence Sequence::PrependCallback(TweenCallback callback) const {
    if (detail::TweenData* s = Live()) {
        manager_->SequenceCallback(*s, 0.0f, std::move(callback), true);
    }
    return *this;
}

} // namespace engine
