/*
 * Moves a number back and forth between two bounds and writes it to a named float of one material.
 * Start takes the renderer and the material's current value, so the bounce begins from there.
 */
#include "game/enemies/parts/MaterialValueModifier.h"

#include "engine/content/Fields.h"
#include "game/enemies/parts/MaterialSlot.h"

void MaterialValueModifier::Describe(engine::Fields<MaterialValueModifier>& f) {
    f.Field("targetMaterialSlot", &MaterialValueModifier::targetMaterialSlot);
    f.Field("propertyName", &MaterialValueModifier::propertyName);
    f.Field("valueMin", &MaterialValueModifier::valueMin);
    f.Field("valueMax", &MaterialValueModifier::valueMax);
    f.Field("speed", &MaterialValueModifier::speed);
}

void MaterialValueModifier::Start() {
    rend = GetComponent<engine::MeshRenderer>();
    if (engine::Material* m = MaterialInSlot(rend.get(), targetMaterialSlot))
        value = m->GetFloat(propertyName);
}

// Steps per frame, not per second, so the bounce follows the frame rate.
void MaterialValueModifier::Update() {
    value += speed;
    // Clamping as well as turning keeps the value from sticking outside. With bounds 0 and 1,
    // speed 0.1 and value 0.95, the step to 1.05 is set back to 1 and the next frame gives 0.9.
    if (value < valueMin) {
        speed = -speed;
        value = valueMin;
    } else if (value > valueMax) {
        speed = -speed;
        value = valueMax;
    }
    if (engine::Material* m = MaterialInSlot(rend.get(), targetMaterialSlot))
        m->SetFloat(propertyName, value);
}
