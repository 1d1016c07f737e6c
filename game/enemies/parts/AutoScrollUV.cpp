#include "game/enemies/parts/AutoScrollUV.h"

#include "engine/content/Fields.h"

void AutoScrollUV::Describe(engine::Fields<AutoScrollUV>& f) {
    f.Field("targetMaterialSlot", &AutoScrollUV::targetMaterialSlot);
    f.Field("propertyName", &AutoScrollUV::propertyName);
    f.Field("scrollSpeed", &AutoScrollUV::scrollSpeed);
}
