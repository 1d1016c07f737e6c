#include "game/combat/destruction/Pumpkin.h"

#include "engine/content/Fields.h"

void Pumpkin::Describe(engine::Fields<Pumpkin>& f) {
    f.Field("pumpkinRigid", &Pumpkin::pumpkinRigid);
    f.Field("pumpkinCol", &Pumpkin::pumpkinCol);
    f.Field("pumpkinPieces", &Pumpkin::pumpkinPieces);
}
