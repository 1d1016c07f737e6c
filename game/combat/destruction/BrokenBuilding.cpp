#include "game/combat/destruction/BrokenBuilding.h"

#include "engine/content/Fields.h"

void BrokenBuilding::Describe(engine::Fields<BrokenBuilding>& f) {
    f.Field("brickList1", &BrokenBuilding::brickList1);
    f.Field("brickList2", &BrokenBuilding::brickList2);
    f.Field("brickList3", &BrokenBuilding::brickList3);
    f.Field("brickList4", &BrokenBuilding::brickList4);
    f.Field("brickList5", &BrokenBuilding::brickList5);
    f.Field("IsBreakAll", &BrokenBuilding::IsBreakAll);
}
