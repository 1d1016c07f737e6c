/*
 * Registers the two concrete gun components under the strings "NormalGun" and "DestroyGun".
 */
#include "game/combat/guns/GunRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/combat/guns/DestroyGun.h"
#include "game/combat/guns/NormalGun.h"

void RegisterGunComponents(engine::ComponentRegistry& r) {
    r.Register<NormalGun>("NormalGun");
    r.Register<DestroyGun>("DestroyGun");
}
