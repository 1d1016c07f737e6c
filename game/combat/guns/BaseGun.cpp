/*
 * Carries the steps that both kinds of gun share: finding the camera, spawning the pooled bullet
 * and moving the gun through its reload. Fire leaves the new copy in bulletObj and its damage in
 * bulletDamage_, which the derived guns use right after calling it. Preparing clears the holder's
 * IsShooting at once but sets IsInteractive only when the last of four chained tweens completes.
 */
#include "game/combat/guns/BaseGun.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundManager.h"
#include "game/combat/bullets/NormalBullet.h"
#include "game/combat/guns/GunHolder.h"
#include "game/combat/guns/ShotTargets.h"
#include "game/flow/pool/SimplePool.h"
#include "game/world/GameWorld.h"

namespace {
constexpr float kMoveToLoad = 0.3f;
constexpr float kTurnToLoad = 0.3f;
constexpr float kTurnBack = 0.2f;
constexpr float kMoveToRest = 0.3f;
} // namespace

void BaseGun::Awake() {
    Main();
}

engine::Camera* BaseGun::Main() {
    // The lookup is repeated on each call while the reference is empty, so a gun that wakes before
    // the world has a camera picks it up later.
    if (!main)
        if (GameWorld* world = GameWorld::Current())
            main = world->MainCamera();
    return main.get();
}

void BaseGun::OnDisable() {
    engine::TransformTweens::KillTweens(transform());
}

void BaseGun::SetHolder(GunHolder* holder, engine::Object* owner) {
    // The raw holder pointer is used only through Holder(), which returns null once the owner
    // reference is empty, so both must be set together.
    holder_ = holder;
    holderOwner_ = owner;
}

void BaseGun::Preparing() {
    if (GunHolder* h = Holder())
        h->IsShooting = false;
    engine::Transform& node = transform();
    // The callbacks run after this method has returned, so each captures a Ref and tests it
    // instead of using a plain this. Each tween starts from the completion of the one before: 0.3
    // + 0.3 + 0.2 + 0.3 = 1.1 s.
    engine::Ref<BaseGun> self(this);
    const engine::Vector3 loadRot = loadBulletRot;
    engine::TransformTweens::LocalMove(node, loadBulletPos, kMoveToLoad).OnComplete([self, loadRot] {
        if (!self)
            return;
        if (SoundManager* sm = SoundManager::Instance())
            sm->PlayReloadSoundFx();
        engine::Transform& t = self->transform();
        engine::TransformTweens::LocalRotate(t, loadRot, kTurnToLoad).OnComplete([self] {
            if (!self)
                return;
            engine::Transform& t2 = self->transform();
            engine::TransformTweens::LocalRotate(t2, engine::Vector3(0, 0, 0), kTurnBack).OnComplete([self] {
                if (!self)
                    return;
                engine::TransformTweens::LocalMove(self->transform(), kRestPosition, kMoveToRest)
                    .SetEase(engine::Ease::OutExpo)
                    .OnComplete([self] {
                        if (GunHolder* h = self ? self->Holder() : nullptr)
                            h->IsInteractive = true;
                    });
            });
        });
    });
}

void BaseGun::Fire() {
    shot::ShotVibration();
    LoadBullet();
}

void BaseGun::LoadBullet() {
    // Cleared first, so an early return below leaves null for the derived Fire to test, not the
    // copy of the previous shot.
    bulletObj = nullptr;
    const engine::Prefab* prefab = bullet.get();
    engine::Camera* cam = Main();
    if (!prefab || !cam)
        return;
    engine::Transform& camT = cam->transform();
    engine::GameObject* copy =
        SimplePool::Spawn(PoolTemplate(prefab), camT.position(), camT.rotation(), true);
    if (!copy)
        return;
    // The rifle's bullet carries the level's damage; a pooled copy is brought up to date too,
    // so an upgrade bought between levels reaches the bullet that carries the last kill.
    if (NormalBullet* normal = copy->GetComponent<NormalBullet>()) {
        GameWorld* world = GameWorld::Current();
        bulletDamage_ = world ? static_cast<float>(world->DamageNormalBullet()) : 0.0f;
        normal->Damage = bulletDamage_;
    } else if (BaseBullet* b = copy->GetComponent<BaseBullet>()) {
        // Here the damage is read from the bullet, while the branch above writes it to the bullet.
        bulletDamage_ = b->Damage;
    }
    bulletObj = copy;
}

void BaseGun::ExploreFx() {
    if (fireFx)
        fireFx->Play();
}
