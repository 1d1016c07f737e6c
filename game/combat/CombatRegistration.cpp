/*
 * Passes one component registry to the camera, player, gun and bullet registration functions in
 * turn, so a single call covers all four groups.
 */
#include "game/combat/CombatRegistration.h"

#include "game/combat/bullets/BulletRegistration.h"
#include "game/combat/cameras/CameraRegistration.h"
#include "game/combat/guns/GunRegistration.h"
#include "game/combat/player/PlayerRegistration.h"

void RegisterCombatComponents(engine::ComponentRegistry& r) {
    RegisterCameraComponents(r);
    RegisterPlayerComponents(r);
    RegisterGunComponents(r);
    RegisterBulletComponents(r);
}
