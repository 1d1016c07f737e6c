/*
 * Rolls a shown integer to a target with one reusable tween that runs progress from 0 to 1. RollTo
 * sets both ends and restarts the tween, whose callbacks read the members, so a new target needs
 * no new tween.
 */
#include "game/ui/NumberRoll.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"

void NumberRoll::Kill() {
    // The handle is used only while the manager that made it is still the current one; otherwise
    // it is just forgotten.
    if (made_ && engine::TweenManager::HasCurrent() && tween_.Manager() == &engine::TweenManager::Current())
        tween_.Kill();
    made_ = false;
}

void NumberRoll::RollTo(engine::Behaviour& owner, int target) {
    from_ = shown_;
    to_ = target;
    if (!made_ || !tween_.IsActive()) {
        engine::Ref<engine::Behaviour> self(&owner);
        tween_ = engine::TweenManager::Current()
                     .To<float>([this] { return progress_; },
                                [this](float p) {
                                    // From 140 to 50, progress 0.5 shows 95.
                                    progress_ = p;
                                    shown_ = static_cast<int>(
                                        std::lround(from_ + (to_ - from_) * static_cast<double>(p)));
                                    if (write_)
                                        write_(shown_);
                                },
                                1.0f, seconds_)
                     .SetAutoKill(false)
                     .SetTarget(&owner, [self] { return static_cast<bool>(self); })
                     .OnComplete([this] {
                         shown_ = final_ ? final_() : to_;
                         if (write_)
                             write_(shown_);
                     });
        made_ = true;
    }
    progress_ = 0;
    tween_.Restart();
}
