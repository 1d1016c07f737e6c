#pragma once

#include <functional>

namespace engine {

// Haptic pulses. The platform installs a rumble hook (a game controller); without one a pulse
// does nothing. Callers check the player's vibration setting themselves.
class Vibration {
public:
    using RumbleHook = std::function<void(long milliseconds)>;
    static void Vibrate(long milliseconds);
    static void SetRumbleHook(RumbleHook hook);
};

} // namespace engine
