#include "game/combat/guns/NormalGun.h"

#include "engine/content/Fields.h"

void NormalGun::Describe(engine::Fields<NormalGun>& f) {
    BaseGun::Describe(f);
    f.Field("shootForce", &NormalGun::shootForce);
    f.Field("gunList", &NormalGun::gunList);
    f.Field("x2Template", &NormalGun::x2Template);
    f.Field("bloodFx", &NormalGun::bloodFx);
    f.Field("exploreFx", &NormalGun::exploreFx);
}
