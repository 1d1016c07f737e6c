#include "game/enemies/parts/Armor.h"

#include "engine/content/Fields.h"

void Armor::Describe(engine::Fields<Armor>& f) {
    f.Field("brokenPieceList", &Armor::brokenPieceList);
}
