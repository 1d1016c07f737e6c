#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class EventSystem;
}

// The bot's one finger on the screen: it goes down, slides and comes up through the event
// system, exactly as a touch does, so the game cannot tell it from a person's. Positions are
// reference-canvas pixels, origin bottom-left. Each call queues input for the coming frame.
class BotFinger {
public:
    static constexpr float kWidth = 1080.0f;
    static constexpr float kHeight = 1920.0f;
    // The finger keeps this far from the screen's edges.
    static constexpr float kMargin = 40.0f;

    explicit BotFinger(engine::EventSystem& events) : events_(events) {}

    void Press(const engine::Vector2& at);
    // Slides by `delta`, stopped at the margins; returns the distance actually slid.
    engine::Vector2 SlideBy(const engine::Vector2& delta);
    void Lift();

    bool down() const { return down_; }
    const engine::Vector2& position() const { return position_; }
    // Frames the finger has been down (0 on the frame of the press).
    int heldFrames() const { return heldFrames_; }
    // Called once a frame, so heldFrames counts.
    void NextFrame() {
        if (down_)
            ++heldFrames_;
    }

    // Where `at` lands once kept inside the margins.
    static engine::Vector2 Inside(const engine::Vector2& at);

private:
    engine::EventSystem& events_;
    bool down_ = false;
    engine::Vector2 position_{kWidth * 0.5f, kHeight * 0.5f};
    int heldFrames_ = 0;
};
