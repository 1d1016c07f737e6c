/*
 * Fires the rifle: a camera ray settles the hit and its damage at once, while the pooled bullet is
 * pushed the same way by an impulse. Fire runs in a fixed order: base shot, slow motion on, ray
 * and damage, impulse, sound. The ray leaves hit, hitName_ and hitBody_ behind for DoBulletEffect.
 * The label, the push and the stiffening outlast the call, so they run as tweens or a routine that
 * hold Refs and test them.
 */
#include "game/combat/guns/NormalGun.h"

#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundManager.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/combat/destruction/Pumpkin.h"
#include "game/combat/guns/ShotTargets.h"
#include "game/data/PlayerDataManager.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/flow/pool/SimplePool.h"
#include "game/world/GameWorld.h"

namespace {
constexpr float kBrickForce = 20.0f;
constexpr float kPumpkinForce = 7.0f;
constexpr float kLabelGrow = 0.8f;
constexpr float kLabelRise = 6.0f;
constexpr float kLabelFade = 1.0f;
constexpr float kStiffenDelay = 0.5f;
constexpr float kStiffenTime = 0.7f;

SoundManager* Sound() {
    return SoundManager::Instance();
}
} // namespace

void NormalGun::Describe(engine::Fields<NormalGun>& f) {
    BaseGun::Describe(f);
    f.Field("shootForce", &NormalGun::shootForce);
    f.Field("gunList", &NormalGun::gunList);
    f.Field("x2Template", &NormalGun::x2Template);
    f.Field("bloodFx", &NormalGun::bloodFx);
    f.Field("exploreFx", &NormalGun::exploreFx);
}

// The named layers are gathered into a mask and inverted, so a layer added to the project later
// stops the ray unless it is listed here.
int NormalGun::RayMask() {
    // Looked up by name: the numbers are the project's layer table, not the code's.
    return ~engine::LayerMask::GetMask({"Sky", "Bullet", "Water", "Normal Bullet", "Part", "Piece"});
}

void NormalGun::Init() {
    GameWorld* world = GameWorld::Current();
    PlayerDataManager* data = world ? world->PlayerData() : nullptr;
    // Without a world or player data the index falls back to 0. With item 2 equipped and four
    // skins, skin 2 is switched on and 0, 1 and 3 off; an id past the end of the list hides them
    // all.
    const int equipped = data ? data->GetIdItem(TypeEquipment::WEAPON) : 0;
    for (std::size_t i = 0; i < gunList.size(); ++i)
        if (gunList[i])
            gunList[i]->SetActive(static_cast<int>(i) == equipped);
}

void NormalGun::Fire() {
    BaseGun::Fire();
    // Null when the template, the camera or the pooled copy was missing. The shot then ends with
    // no ray, push or sound, though BaseGun::Fire has already asked for the vibration.
    if (!bulletObj)
        return;
    bulletObj->SetLayer(shot::kGunBulletLayer);
    if (GameWorld* world = GameWorld::Current())
        world->SetSlowMotion(true); // a lethal hit on the last monster now becomes the last shot
    CheckTargetToTakeDamage();
    // The last shot may have taken the bullet over; it is still the copy spawned above.
    if (bulletObj) {
        bulletRigid = bulletObj->GetComponent<engine::Rigidbody>();
        if (bulletRigid && Main()) {
            // A pooled copy may still carry the speed of its last flight, so it is stopped first
            // and the impulse alone sets the new one.
            bulletRigid->SetVelocity(engine::Vector3(0, 0, 0));
            bulletRigid->SetAngularVelocity(engine::Vector3(0, 0, 0));
            bulletRigid->AddForce(Main()->transform().forward() * shootForce, engine::ForceMode::Impulse);
        }
    }
    if (SoundManager* sm = Sound())
        sm->PlayShootSoundFx(GunTypeName::Normal);
}

void NormalGun::CheckTargetToTakeDamage() {
    engine::Camera* cam = Main();
    if (!cam)
        return;
    const engine::Transform& camT = cam->transform();
    hit = engine::RaycastHit{};
    if (!engine::Physics::Raycast(camT.position(), camT.forward(), hit, kShotRange, RayMask()) ||
        !hit.collider)
        return;
    engine::GameObject& target = hit.collider->gameObject();
    // Read once, before anything is applied. An object has one layer, so at most one of the blocks
    // below runs, even if a handler changes the target.
    const int layer = target.layer();
    const std::string name = target.name;
    hitName_ = name;
    hitBody_ = hit.rigidbody;
    GameWorld* world = GameWorld::Current();

    IsEnemy = false;
    if (layer == shot::kBodyPartLayer) {
        m_enemy = shot::EnemyOf(target);
        if (BaseEnemy* enemy = m_enemy.get()) {
            IsEnemy = true;
            if (SoundManager* sm = Sound())
                sm->PlayEnemyCollsionSound(SoundEnenmyType::Injured);
            // bulletDamage_ was set by LoadBullet for this same shot. The call must come before
            // the IsLastShot test, because a lethal hit is what can turn this shot into the last
            // one.
            enemy->TakeDamage(bulletDamage_, name);
            // The lethal last shot leaves the kill to the bullet and its camera.
            if (!(world && world->IsLastShot())) {
                shot::SpawnEffect(bloodFx.get(), hit.point);
                if (name == "Neck")
                    ShowHeadShotLabel(hit.point);
                // m_enemy is tested again because TakeDamage may have removed the monster, and one
                // that is already dying gets no push.
                if (m_enemy && m_enemy->IsTakeEffectBullet && !m_enemy->IsDieState)
                    DoBulletEffect(*m_enemy);
            }
        }
    }
    if (layer == shot::kHostageLayer) {
        if (SoundManager* sm = Sound())
            sm->PlayHostageCollsionSound(SoundHostageType::EnemyCollsion);
        if (BaseHostage* hostage = shot::HostageOf(target))
            hostage->ChangeHostageState(HostageState::Die);
    }
    if (layer == shot::kBlockLayer) {
        shot::ShotVibration();
        if (SoundManager* sm = Sound())
            sm->PlayBulletExplosionSoundFx();
        if (BrokenBuilding* building = shot::SwapBlock(target)) {
            engine::Transform& b = building->transform();
            // An intact block is not a brick, so the first child of its broken twin stands in as
            // the brick that was hit. The count is tested first because GetChild(0) needs a child.
            if (b.childCount() > 0)
                building->CheckBrickListHit(b.GetChild(0)->gameObject().name, kBrickForce);
        }
        shot::SpawnEffect(exploreFx.get(), hit.point, engine::Quaternion::identity());
    }
    if (layer == shot::kBrickLayer) {
        shot::ShotVibration();
        if (SoundManager* sm = Sound())
            sm->PlayBulletExplosionSoundFx();
        if (BrokenBuilding* building = shot::BuildingOfBrick(target))
            building->CheckBrickListHit(name, kBrickForce);
        shot::SpawnEffect(exploreFx.get(), hit.point, engine::Quaternion::identity());
    }
    if (layer == shot::kPumpkinLayer)
        if (Pumpkin* pumpkin = shot::PumpkinOf(target))
            pumpkin->Exploding(kPumpkinForce);
}

// Grows the label for 0.8 s, then raises and fades it together for 1 s, and returns it to the pool
// about 1.8 s after the hit.
void NormalGun::ShowHeadShotLabel(const engine::Vector3& at) {
    engine::GameObject* label = shot::SpawnEffect(x2Template.get(), at + kLabelOffset);
    if (!label)
        return;
    // The callbacks below run after this method has returned, when the label or its text may be
    // gone, so they hold Refs.
    engine::Ref<engine::GameObject> labelRef(label);
    engine::Ref<engine::TextMesh> text(label->GetComponent<engine::TextMesh>());
    engine::TransformTweens::Scale(label->transform(), engine::Vector3(1, 1, 1), kLabelGrow)
        .SetEase(engine::Ease::OutElastic)
        .OnComplete([labelRef, text] {
            if (!labelRef)
                return;
            engine::Transform& t = labelRef->transform();
            // The rise is measured from the label's height when the growth ends. For a hit at y =
            // 2 the label appears at 2 + 5 = 7 and climbs to 13.
            engine::TransformTweens::MoveY(t, t.position().y + kLabelRise, kLabelFade);
            // Shared by both paths below. It undoes what the tweens did before the copy goes back
            // to the pool: without the alpha reset a reused label would stay transparent, and
            // without the zero scale it would have nothing to grow from.
            auto finish = [labelRef, text] {
                if (text)
                    text->color.a = 1.0f;
                if (!labelRef)
                    return;
                labelRef->transform().SetLocalScale(engine::Vector3(0, 0, 0));
                SimplePool::Despawn(labelRef.get());
            };
            if (!text) {
                // With no text to fade, a plain delay of the same length lets the rise finish
                // before the label is despawned.
                engine::TweenManager::Current().DelayedCall(kLabelFade, finish, false);
                return;
            }
            // The getter and setter use this raw pointer, so the test given to SetTarget is what
            // tells the tween whether the text still exists.
            engine::TextMesh* tm = text.get();
            engine::TweenManager::Current()
                .ToAlpha<engine::Color>([tm] { return tm->color; }, [tm](engine::Color c) { tm->color = c; },
                                        0.0f, kLabelFade)
                .SetTarget(tm, [text] { return static_cast<bool>(text); })
                .OnComplete(finish);
        });
}

void NormalGun::DoBulletEffect(BaseEnemy& enemy) {
    engine::Camera* cam = Main();
    // Body, point and impulse are handed over by value, because hit and hitBody_ are overwritten
    // by the next shot. A collider without a rigidbody gives no push.
    if (hitBody_ && cam)
        StartRoutine(PushAfterAFrame(hitBody_, hit.point, cam->transform().forward() * kHitImpulse));
    enemy.CheckToTorque(hitName_);
    engine::PuppetMaster* puppet = enemy.puppet.get();
    if (!puppet)
        return;
    engine::Ref<engine::PuppetMaster> puppetRef(puppet);
    // After a delay of 0.5 s, pinWeight climbs from 0 to 1 over 0.7 s, so the body is fully stiff
    // again about 1.2 s after the hit.
    engine::TweenManager::Current()
        .VirtualFloat(0.0f, 1.0f, kStiffenTime,
                      [puppetRef](float v) {
                          if (puppetRef)
                              puppetRef->pinWeight = v;
                      })
        .SetDelay(kStiffenDelay)
        .SetTarget(puppet, [puppetRef] { return static_cast<bool>(puppetRef); });
}

engine::Routine NormalGun::PushAfterAFrame(engine::Ref<engine::Rigidbody> body, engine::Vector3 point,
                                           engine::Vector3 impulse) {
    // The body is tested only after the wait, since it may be destroyed during that frame.
    co_await engine::NextFrame{};
    if (body)
        body->AddForceAtPosition(impulse, point, engine::ForceMode::Impulse);
}
