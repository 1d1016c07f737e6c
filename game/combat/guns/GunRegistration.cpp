#include "game/combat/guns/GunRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "game/combat/bullets/B52Bullet.h"
#include "game/combat/bullets/BazookaBullet.h"
#include "game/combat/bullets/BulletRotation.h"
#include "game/combat/bullets/CannonBullet.h"
#include "game/combat/guns/DestroyGun.h"
#include "game/combat/bullets/NormalBullet.h"
#include "game/combat/guns/NormalGun.h"
#include "game/combat/bullets/PlasmaBullet.h"
#include "game/combat/player/Scope.h"
#include "game/data/DataEnumNames.h"

void NormalGun::Describe(engine::Fields<NormalGun>& f) {
    BaseGun::Describe(f);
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
