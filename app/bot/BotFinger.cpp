/*
 * Turns press, slide and lift requests into one pointer's Down, Move and Up events, each at a
 * position already held inside the margins, and keeps every Down paired with at most one Up.
 */
#include "app/bot/BotFinger.h"

#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"

engine::Vector2 BotFinger::Inside(const engine::Vector2& at) {
    return {engine::Mathf::Clamp(at.x, kMargin, kWidth - kMargin),
            engine::Mathf::Clamp(at.y, kMargin, kHeight - kMargin)};
}

void BotFinger::Press(const engine::Vector2& at) {
    if (down_)
        Lift();
    position_ = Inside(at);
    down_ = true;
    heldFrames_ = 0;
    events_.Pointer(engine::PointerPhase::Down, position_);
}

engine::Vector2 BotFinger::SlideBy(const engine::Vector2& delta) {
    if (!down_)
        return engine::Vector2::zero();
    const engine::Vector2 to = Inside(position_ + delta);
    // Measured after clamping: from x = 1030 a slide of +60 stops at 1040 and reports 10.
    const engine::Vector2 slid = to - position_;
    if (slid.x == 0.0f && slid.y == 0.0f)
        return slid;
    position_ = to;
    events_.Pointer(engine::PointerPhase::Move, position_);
    return slid;
}

void BotFinger::Lift() {
    if (!down_)
        return;
    down_ = false;
    events_.Pointer(engine::PointerPhase::Up, position_);
}
