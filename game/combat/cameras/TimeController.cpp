#include "game/combat/cameras/TimeController.h"

#include "engine/content/Fields.h"

void TimeController::Describe(engine::Fields<TimeController>& f) {
    f.Field("slowdownValue", &TimeController::slowdownValue);
    f.Field("slowdownLength", &TimeController::slowdownLength);
}
