/*
 * Answers time queries and settings by forwarding them to the frame clock of the current engine.
 * No value is kept here, so a setter's effect is whatever the clock makes of it.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
FrameClock& Clock() {
    return Engine::Current().clock();
}
} // namespace

float Time::deltaTime() {
    return Clock().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDeltaTime();
}
float Time::time() {
    return Clock().time();
}
float Time::unscaledTime() {
    return Clock().unscaledTime();
}
// Cast to this interface's float, which holds about seven significant digits, so small steps are
// lost once the value is large.
float Time::realtimeSinceStartup() {
    return static_cast<float>(Clock().realtimeSinceStartup());
}
float Time::fixedTime() {
    return Clock().fixedTime();
}
int Time::frameCount() {
    return Clock().frameCount();
}
bool Time::inFixedTimeStep() {
    return Clock().inFixedTimeStep();
}
float Time::timeScale() {
    return Clock().timeScale();
}
void Time::SetTimeScale(float scale) {
    Clock().SetTimeScale(scale);
}
float Time::fixedDeltaTime() {
    return Clock().fixedDeltaTime();
}
void Time::SetFixedDeltaTime(float step) {
    Clock().SetFixedDeltaTime(step);
}
float Time::maximumDeltaTime() {
    return Clock().maximumDeltaTime();
}
void Time::SetMaximumDeltaTime(float cap) {
    Clock().SetMaximumDeltaTime(cap);
}

} // namespace engine
