/*
 * Enters the five projectile types and the model spinner in the component registry, each under a
 * string equal to its class name.
 */
#include "game/combat/bullets/BulletRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/combat/bullets/B52Bullet.h"
#include "game/combat/bullets/BazookaBullet.h"
#include "game/combat/bullets/BulletRotation.h"
#include "game/combat/bullets/CannonBullet.h"
#include "game/combat/bullets/NormalBullet.h"
#include "game/combat/bullets/PlasmaBullet.h"

void RegisterBulletComponents(engine::ComponentRegistry& r) {
    // The string does not follow the type: rename the class and this key stays the same.
    r.Register<NormalBullet>("NormalBullet");
    r.Register<PlasmaBullet>("PlasmaBullet");
    r.Register<CannonBullet>("CannonBullet");
    r.Register<BazookaBullet>("BazookaBullet");
    r.Register<B52Bullet>("B52Bullet");
    r.Register<BulletRotation>("BulletRotation");
}
