/*
 * Ties the data names of gun, scope and bullet fields to class members, and registers the weapon
 * components under string names. A type with a base class calls the base Describe first, so its
 * own fields add to the inherited ones. RegisterWeaponComponents then hands the types to the
 * registry, which stores each under the name given here.
 */
#include "game/combat/WeaponRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "game/combat/B52Bullet.h"
#include "game/combat/BazookaBullet.h"
#include "game/combat/BulletRotation.h"
#include "game/combat/CannonBullet.h"
#include "game/combat/DestroyGun.h"
#include "game/combat/NormalBullet.h"
#include "game/combat/NormalGun.h"
#include "game/combat/PlasmaBullet.h"
#include "game/combat/Scope.h"
#include "game/data/DataEnumNames.h"

void NormalGun::Describe(engine::Fields<NormalGun>& f) {
    BaseGun::Describe(f);
    // The string is the name in data and the member pointer is the target; renaming the member
    // alone leaves the data name as it was.
    f.Field("shootForce", &NormalGun::shootForce);
    f.Field("gunList", &NormalGun::gunList);
    f.Field("x2Template", &NormalGun::x2Template);
    f.Field("bloodFx", &NormalGun::bloodFx);
    f.Field("exploreFx", &NormalGun::exploreFx);
}

void DestroyGun::Describe(engine::Fields<DestroyGun>& f) {
    BaseGun::Describe(f);
    f.Field("destroyGunType", &DestroyGun::destroyGunType);
}

void Scope::Describe(engine::Fields<Scope>& f) {
    f.Field("scopeImgList", &Scope::scopeImgList);
}

void NormalBullet::Describe(engine::Fields<NormalBullet>& f) {
    BaseBullet::Describe(f);
    f.Field("bulletList", &NormalBullet::bulletList);
    f.Field("BulletCam", &NormalBullet::BulletCam);
    f.Field("CurrentBullet", &NormalBullet::CurrentBullet);
}

// The registered names are separate from the class names, so renaming a class does not change
// them.
void RegisterWeaponComponents(engine::ComponentRegistry& r) {
    r.Register<NormalGun>("NormalGun");
    r.Register<DestroyGun>("DestroyGun");
    r.Register<Scope>("Scope");
    r.Register<NormalBullet>("NormalBullet");
    r.Register<PlasmaBullet>("PlasmaBullet");
    r.Register<CannonBullet>("CannonBullet");
    r.Register<BazookaBullet>("BazookaBullet");
    r.Register<B52Bullet>("B52Bullet");
    r.Register<BulletRotation>("BulletRotation");
}
