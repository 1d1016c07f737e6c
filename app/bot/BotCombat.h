#pragma once

#include "app/ViewAngles.h"
#include "app/bot/BotFinger.h"
#include "app/bot/BotSight.h"
#include "engine/math/Vector2.h"

class LevelManager;
class PlayerController;
namespace engine {
class EventSystem;
}

// The bot's hands in play. It turns the view only by sliding its finger over the aim area, so
// it feels the drag's sensitivity as a person does: it learns how far the view turns per pixel
// from what each slide did. Big turns are quick flicks, lifted before the scope comes up (a
// lift then fires nothing); the last stretch is a held press: slide onto the target, wait for
// the scope, correct as the monster walks, and lift only when the rifle's own ray meets a
// monster first, so a hostage in the line of fire is never shot. A monster that stays behind a
// building gets the building shot open, when no hostage is near enough to be hurt by it.
class BotCombat {
public:
    explicit BotCombat(engine::EventSystem& events) : events_(events), finger_(events) {}

    // One frame of play: looks, then queues this frame's touch.
    void Frame(PlayerController& player, const LevelManager& level);
    // Play stopped (a screen came up, the level ended): the finger comes up if that fires
    // nothing harmful, else it waits on the aim area.
    void Stand(PlayerController* player);

    bool fingerDown() const { return finger_.down(); }
    // Degrees of turn per pixel of slide, as learnt so far.
    float sensitivity() const { return sensitivity_; }

    // Longest slide in one frame, pixels.
    static constexpr float kMaxSlide = 60.0f;
    // Turns longer than this many pixels start with flicks.
    static constexpr float kHoldReach = 700.0f;
    // A flick is lifted after this many frames, well before the scope comes up.
    static constexpr int kFlickFrames = 10;

private:
    enum class Hand { Flick, Hold };

    void Learn(const ViewAngles& now, const PlayerController& player);
    engine::Vector2 PixelsTo(const ViewAngles& now, const ViewAngles& want) const;
    bool PressToward(const engine::Vector2& need, const PlayerController& player);
    bool ShouldFire(const Sight& sight, const ViewAngles& now, const LevelManager& level) const;
    void Lifted(int waitFrames);

    engine::EventSystem& events_;
    BotFinger finger_;
    Hand hand_ = Hand::Hold;
    Target target_;
    int retarget_ = 0;
    int waitFrames_ = 0;
    int scopedFrames_ = 0;
    int blockedFrames_ = 0; // frames the target has had no clear shot
    bool dragging_ = false; // the finger went past the drag threshold since the press
    engine::Vector2 pressedAt_;
    int corneredFrames_ = 0;
    // The steady sensitivity of the aim area's drag at any frame rate; learnt from here.
    float sensitivity_ = 0.0175f;
    ViewAngles before_;
    engine::Vector2 slid_;
};
