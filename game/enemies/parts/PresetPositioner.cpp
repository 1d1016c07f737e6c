#include "game/enemies/parts/PresetPositioner.h"

#include "engine/content/Fields.h"

void PresetPositioner::Describe(engine::Fields<PresetPositioner>& f) {
    f.Field("presetPosition", &PresetPositioner::presetPosition);
    f.Field("presetRotation", &PresetPositioner::presetRotation);
    f.Field("presetScale", &PresetPositioner::presetScale);
    f.Field("canSet", &PresetPositioner::canSet);
    f.Field("isLocally", &PresetPositioner::isLocally);
}
