#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"

// An armour plate or a prop that shatters: it is swapped for its broken template when it breaks.
class BrokenObject : public engine::Behaviour {
public:
    static void Describe(engine::Fields<BrokenObject>& f);
    engine::AssetRef<engine::Prefab> brokenTemplate;

    // Spawns the broken template from the pool in the object's place and removes the object.
    void Breaking();

private:
    // The object goes at the end of the frame; a second break before then spawns nothing.
    bool isBroken_ = false;
};
