/*
 * Keeps a pose in its fields and writes it to the transform on enabling. SetPosition reads the
 * pose and ResetPosition writes it, both by isLocally, so changing that flag in between would
 * apply a local pose as a world one.
 */
#include "game/enemies/parts/PresetPositioner.h"

#include "engine/content/Fields.h"
#include "engine/core/Transform.h"

void PresetPositioner::Describe(engine::Fields<PresetPositioner>& f) {
    f.Field("presetPosition", &PresetPositioner::presetPosition);
    f.Field("presetRotation", &PresetPositioner::presetRotation);
    f.Field("presetScale", &PresetPositioner::presetScale);
    f.Field("canSet", &PresetPositioner::canSet);
    f.Field("isLocally", &PresetPositioner::isLocally);
}

void PresetPositioner::OnEnable() {
    // Off by default, so a component whose pose was not filled in leaves the transform alone. A
    // direct call to ResetPosition skips this test.
    if (canSet)
        ResetPosition();
}

void PresetPositioner::ResetPosition() {
    engine::Transform& t = transform();
    if (isLocally) {
        t.SetLocalPosition(presetPosition);
        t.SetLocalRotation(presetRotation);
    } else {
        t.SetPosition(presetPosition);
        t.SetRotation(presetRotation);
    }
    t.SetLocalScale(presetScale);
}

void PresetPositioner::SetPosition() {
    const engine::Transform& t = transform();
    presetPosition = isLocally ? t.localPosition() : t.position();
    presetRotation = isLocally ? t.localRotation() : t.rotation();
    presetScale = t.localScale();
}
