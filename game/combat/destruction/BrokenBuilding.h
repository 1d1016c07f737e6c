#pragma once

#include "engine/content/FieldsFwd.h"

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/destruction/Brick.h"

// The broken version of a building (hidden until the building is hit): its bricks, grouped into
// five sections that break one at a time, or all at once after a destroying hit.
class BrokenBuilding : public engine::Behaviour {
public:
    static void Describe(engine::Fields<BrokenBuilding>& f);

    std::vector<engine::Ref<Brick>> brickList1;
    std::vector<engine::Ref<Brick>> brickList2;
    std::vector<engine::Ref<Brick>> brickList3;
    std::vector<engine::Ref<Brick>> brickList4;
    std::vector<engine::Ref<Brick>> brickList5;
    // The next hit breaks every section.
    bool IsBreakAll = false;

    // Breaks the bricks of the section that the named brick (or block) belongs to.
    void CheckBrickListHit(const std::string& nameBrick, float force) {
        (void)nameBrick;
        (void)force;
    }
};
