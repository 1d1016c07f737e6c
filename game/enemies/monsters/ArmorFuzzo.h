#pragma once

#include "game/combat/destruction/BrokenObject.h"
#include "game/enemies/monsters/BaseEnemy.h"

// A monster wearing armour plates: every piece that flies off breaks its plate, and at death
// every plate left breaks.
class ArmorFuzzo : public BaseEnemy {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        BaseEnemy::Describe(f);
        f.Field("brokenObjectList", &ArmorFuzzo::brokenObjectList);
    }

    void Die() override {
        BaseEnemy::Die();
        for (const auto& plate : brokenObjectList)
            if (BrokenObject* p = plate.get())
                p->Breaking();
    }

    std::vector<engine::Ref<BrokenObject>> brokenObjectList; // the plates; empty entries are skipped
};
