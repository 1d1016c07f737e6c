#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// One spawn layout of a level scene (one per theme): where generated monsters, hostages and
// buildings stand, where monsters walk and where hostages hide.
class DataMapTranform : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DataMapTranform>& f);

    std::vector<engine::Ref<engine::Transform>> EnemyTransformData;
    std::vector<engine::Ref<engine::Transform>> HostageTransformData;
    // The first node is also what generated throwers throw at.
    std::vector<engine::Ref<engine::Transform>> BuildingTransformData;
    // Each node is a set of walk targets (its children).
    std::vector<engine::Ref<engine::Transform>> EnemyTargetData;
    std::vector<engine::Ref<engine::Transform>> HostageTargetData;
};
