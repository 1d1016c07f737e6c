#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"

// Places one prop drawn from its list when the scene starts. The draw never reaches the last
// entry, so lists end with a spare.
class ObjectSpawning : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ObjectSpawning>& f);

    std::vector<engine::AssetRef<engine::Prefab>> generatedObjectArray;

    // Places a copy of one entry, unrotated, where the spawner stands.
    void Start() override;
};
