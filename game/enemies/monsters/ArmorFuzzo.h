#pragma once

#include "game/combat/destruction/BrokenObject.h"
#include "game/enemies/monsters/BaseEnemy.h"

// A monster wearing armour plates.
class ArmorFuzzo : public BaseEnemy {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        BaseEnemy::Describe(f);
        f.Field("brokenObjectList", &ArmorFuzzo::brokenObjectList);
    }

    std::vector<engine::Ref<BrokenObject>> brokenObjectList; // the plates; empty entries are skipped
};
