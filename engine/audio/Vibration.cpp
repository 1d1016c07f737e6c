/*
 * Passes positive pulse lengths to one process-wide hook held in a function-local static, and
 * drops them while none is set.
 */
#include "engine/audio/Vibration.h"

namespace engine {

namespace {
Vibration::RumbleHook& Hook() {
    static Vibration::RumbleHook hook;
    return hook;
}
} // namespace

void Vibration::Vibrate(long milliseconds) {
    if (milliseconds > 0 && Hook())
        Hook()(milliseconds);
}

void Vibration::SetRumbleHook(RumbleHook hook) {
    Hook() = std::move(hook);
}

} // namespace engine
