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

    using BrickList = std::vector<engine::Ref<Brick>>;

    BrickList brickList1;
    BrickList brickList2;
    BrickList brickList3;
    BrickList brickList4;
    BrickList brickList5;
    // The next hit breaks every section.
    bool IsBreakAll = false;

    // Breaks the section holding the named brick (or block), or every section with IsBreakAll.
    void CheckBrickListHit(const std::string& nameBrick, float explodedForce);
    // Breaks the whole list around its brick of that name (its first brick with IsBreakAll);
    // a list without one is left alone.
    void BreakingBrick(const BrickList& list, const std::string& nameBrick, float force);
    // Shrinks the brick away after `randomDelay` seconds, then hides it.
    void ScaleBrick(Brick& brick, float randomDelay);
};
