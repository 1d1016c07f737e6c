#include "game/combat/cameras/TimeController.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"

void TimeController::Describe(engine::Fields<TimeController>& f) {
    f.Field("slowdownValue", &TimeController::slowdownValue);
    f.Field("slowdownLength", &TimeController::slowdownLength);
}

void TimeController::DoSlowMotion() {
    engine::Time::SetTimeScale(slowdownValue);
    // Physics keeps its resolution relative to the slowed game.
    engine::Time::SetFixedDeltaTime(engine::Time::timeScale() * kNormalFixedStep);
}

void TimeController::OnDisable() {
    // The step length is left alone: the camera hand-over has already restored it.
    engine::Time::SetTimeScale(1);
}
