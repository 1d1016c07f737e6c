#include "game/enemies/parts/MaterialValueModifier.h"

#include "engine/content/Fields.h"

void MaterialValueModifier::Describe(engine::Fields<MaterialValueModifier>& f) {
    f.Field("targetMaterialSlot", &MaterialValueModifier::targetMaterialSlot);
    f.Field("propertyName", &MaterialValueModifier::propertyName);
    f.Field("valueMin", &MaterialValueModifier::valueMin);
    f.Field("valueMax", &MaterialValueModifier::valueMax);
    f.Field("speed", &MaterialValueModifier::speed);
}
