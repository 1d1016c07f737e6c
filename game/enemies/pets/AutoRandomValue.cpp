#include "game/enemies/pets/AutoRandomValue.h"

#include "engine/content/Fields.h"

void AutoRandomValue::Describe(engine::Fields<AutoRandomValue>& f) {
    f.Field("valueParameter", &AutoRandomValue::valueParameter);
    f.Field("minValue", &AutoRandomValue::minValue);
    f.Field("maxValue", &AutoRandomValue::maxValue);
    f.Field("stopValue", &AutoRandomValue::stopValue);
    f.Field("transitionParameter", &AutoRandomValue::transitionParameter);
    f.Field("percentCompleteBeforeCallTrigger", &AutoRandomValue::percentCompleteBeforeCallTrigger);
    f.Field("shouldStop", &AutoRandomValue::shouldStop);
}
