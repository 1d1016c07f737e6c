#include "game/combat/bullets/NormalBullet.h"

#include "engine/content/Fields.h"

void NormalBullet::Describe(engine::Fields<NormalBullet>& f) {
    BaseBullet::Describe(f);
    f.Field("bulletList", &NormalBullet::bulletList);
    f.Field("BulletCam", &NormalBullet::BulletCam);
    f.Field("CurrentBullet", &NormalBullet::CurrentBullet);
}
