/*
 * Turns a destroy gun's bullet into a shot with one ray from the camera. FireHasBullet only writes
 * a target and IsFire on the DestroyBullet and leaves the flight to it. FireNoBullet gives the
 * bullet back to the pool and applies damage, breakage and effects itself, chosen by the layer of
 * the collider hit.
 */
#include "game/combat/guns/IFire.h"

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/audio/SoundManager.h"
#include "game/combat/bullets/DestroyBullet.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/combat/destruction/Pumpkin.h"
#include "game/combat/guns/BaseGun.h"
#include "game/combat/guns/ShotTargets.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/pool/SimplePool.h"

namespace {

bool CastFromCamera(engine::Camera* cam, engine::RaycastHit& hit, int mask) {
    if (!cam)
        return false;
    const engine::Transform& t = cam->transform();
    hit = engine::RaycastHit{};
    return engine::Physics::Raycast(t.position(), t.forward(), hit, BaseGun::kShotRange, mask) &&
           hit.collider;
}

} // namespace

void FireHasBullet::SetFire(engine::GameObject* bulletObj, const engine::AssetRef<engine::Prefab>&,
                            const engine::AssetRef<engine::Prefab>&) {
    // Nothing in range: the projectile stays where it was spawned, unlaunched.
    if (!CastFromCamera(_mainCamera.get(), _hit, engine::LayerMask::DefaultRaycastLayers))
        return;
    DestroyBullet* b = bulletObj ? bulletObj->GetComponent<DestroyBullet>() : nullptr;
    if (!b)
        return;
    const int layer = _hit.collider->gameObject().layer();
    if (layer == shot::kBodyPartLayer || layer == shot::kArmourLayer) {
        // A monster part is passed as a transform, which can move after the shot, while other
        // targets are passed as a fixed point. The collider's transform stands in when the hit has
        // none.
        b->targetTrans = _hit.transform ? _hit.transform : &_hit.collider->transform();
        b->targetType = TargetType::Destroy;
    } else {
        b->groundPointPos = _hit.point;
        b->targetType = TargetType::Bound;
    }
    // Set last, so the bullet is not marked as fired before its target fields are filled.
    b->IsFire = true;
}

void FireNoBullet::SetFire(engine::GameObject* bulletObj, const engine::AssetRef<engine::Prefab>& exploreFx,
                           const engine::AssetRef<engine::Prefab>& bloodFx) {
    // Done before the cast, so a miss returns the bullet too. DestroyGun::Fire passes exploreFx
    // and bloodFx as references into this bullet's component, so the code below relies on a
    // despawned copy staying alive.
    if (bulletObj)
        SimplePool::Despawn(bulletObj); // the plasma has no projectile
    if (!CastFromCamera(_mainCamera.get(), _hit, ~engine::LayerMask::GetMask({"Piece"})))
        return;
    const engine::Vector3 pos = _hit.point;
    // Turns the up axis onto the surface normal, so effects point away from the surface that was
    // hit.
    const engine::Quaternion rot = engine::Quaternion::FromToRotation(engine::Vector3::up(), _hit.normal);
    engine::GameObject& target = _hit.collider->gameObject();
    const int layer = target.layer();
    // A copy, because SetDestroyBody runs before the name reaches TakeDamage and a reference would
    // depend on the hit object outliving that call.
    const std::string name = target.name;
    SoundManager* sm = SoundManager::Instance();

    if (layer == shot::kHostageLayer) {
        if (sm)
            sm->PlayHostageCollsionSound(SoundHostageType::EnemyCollsion);
        if (BaseHostage* hostage = shot::HostageOf(target))
            hostage->ChangeHostageState(HostageState::Die);
    }
    if (layer == shot::kBodyPartLayer || layer == shot::kArmourLayer) {
        if (sm) {
            sm->PlayBrokenBuildingSound();
            sm->PlayEnemyCollsionSound(SoundEnenmyType::Injured);
        }
        shot::SpawnEffect(bloodFx.get(), pos, rot);
        shot::SpawnEffect(exploreFx.get(), pos, rot);
        if (BaseEnemy* enemy = shot::EnemyOf(target)) {
            // The Ref is tested after SetDestroyBody, in case that call removed the monster.
            engine::Ref<BaseEnemy> alive(enemy);
            enemy->SetDestroyBody();
            if (alive)
                alive->TakeDamage(kDamage, name);
        }
    }
    if (layer == shot::kBlockLayer) {
        if (sm)
            sm->PlayBrokenBuildingSound();
        if (BrokenBuilding* building = shot::SwapBlock(target)) {
            // The flag goes in before CheckBrickListHit, so it is already set when the bricks are
            // checked.
            building->IsBreakAll = true;
            building->CheckBrickListHit(name, kBuildingForce);
        }
    }
    if (layer == shot::kBrickLayer) {
        if (sm)
            sm->PlayBrokenBuildingSound();
        if (BrokenBuilding* building = shot::BuildingOfBrick(target)) {
            building->IsBreakAll = true;
            building->CheckBrickListHit(name, kBuildingForce);
        }
    }
    if (layer == shot::kPumpkinLayer) {
        shot::SpawnEffect(exploreFx.get(), pos, rot);
        if (Pumpkin* pumpkin = shot::PumpkinOf(target))
            pumpkin->Exploding(kPumpkinForce);
    }
}
