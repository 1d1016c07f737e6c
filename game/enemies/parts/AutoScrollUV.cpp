/*
 * Start takes the renderer and the material's current offset, and Update adds to that offset each
 * frame and writes it back.
 */
#include "game/enemies/parts/AutoScrollUV.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "game/enemies/parts/MaterialSlot.h"

void AutoScrollUV::Describe(engine::Fields<AutoScrollUV>& f) {
    f.Field("targetMaterialSlot", &AutoScrollUV::targetMaterialSlot);
    f.Field("propertyName", &AutoScrollUV::propertyName);
    f.Field("scrollSpeed", &AutoScrollUV::scrollSpeed);
}

void AutoScrollUV::Start() {
    rend = GetComponent<engine::MeshRenderer>();
    if (engine::Material* m = MaterialInSlot(rend.get(), targetMaterialSlot))
        offset = m->GetTextureOffset(propertyName);
}

void AutoScrollUV::Update() {
    // Scaled by frame time: a speed of 0.5 over a 0.02 second frame adds 0.01.
    offset += scrollSpeed * engine::Time::deltaTime();
    if (engine::Material* m = MaterialInSlot(rend.get(), targetMaterialSlot))
        m->SetTextureOffset(propertyName, offset);
}
