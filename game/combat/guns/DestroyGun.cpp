#include "game/combat/guns/DestroyGun.h"

#include "engine/content/Fields.h"
#include "game/data/DataEnumNames.h"

void DestroyGun::Describe(engine::Fields<DestroyGun>& f) {
    BaseGun::Describe(f);
    f.Field("destroyGunType", &DestroyGun::destroyGunType);
}
