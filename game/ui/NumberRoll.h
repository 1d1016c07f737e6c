#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

// A number that rolls on screen toward a target: one tween made on first use and kept, so a
// new target rolls on from the value shown now, and the end writes a final value read at that
// moment (the stored balance, say) rather than the target.
class NumberRoll {
public:
    using Write = std::function<void(int)>;
    using Final = std::function<int()>;

    NumberRoll(float seconds, Write write, Final final)
        : seconds_(seconds), write_(std::move(write)), final_(std::move(final)) {}

    // `owner` bounds the tween's life: it dies with the owner.
    void RollTo(engine::Behaviour& owner, int target);
    // Drops the kept tween (an owner going away calls it).
    void Kill();
    int shown() const { return shown_; }
    void SetShown(int value) { shown_ = value; }

private:
    float seconds_;
    Write write_;
    Final final_;
    int shown_ = 0;
    int from_ = 0;
    int to_ = 0;
    float progress_ = 0;
    engine::Tween tween_;
    bool made_ = false;
};
