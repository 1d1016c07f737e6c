/*
 * Flies projectiles that smash blocks on their way and settles what a hit does. While IsFire is
 * set, Update calls the virtual BulletTrajectory; the base form only swaps nearby blocks for their
 * broken twins, and ArchedTrajectory adds the movement toward the chosen target. Trigger and
 * collision hits play sound and effects, pass on damage or death, and end in ReturnToPool.
 * OnDisable resets the flight state.
 */
#include "game/combat/bullets/DestroyBullet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "game/audio/SoundManager.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/world/GameWorld.h"

namespace {

// The broken building beside an intact block or above a brick: child 1 of the block's parent,
// or the brick's parent. Null where the layout lacks it.
engine::GameObject* BrokenTwinOf(engine::GameObject& block) {
    engine::Transform* parent = block.transform().parent();
    if (!parent || parent->childCount() < 2)
        return nullptr;
    return &parent->GetChild(1)->gameObject();
}

} // namespace

// The last setter called decides which target ArchedTrajectory reads; the other stored value stays
// but is ignored. Neither setter starts the flight, which waits for IsFire.
void DestroyBullet::SetTarget(engine::Transform* target) {
    targetTrans = target;
    targetType = TargetType::Destroy;
}

void DestroyBullet::SetGroundTarget(const engine::Vector3& target) {
    groundPointPos = target;
    targetType = TargetType::Bound;
}

void DestroyBullet::Start() {
    GameWorld* world = GameWorld::Current();
    main = world ? world->MainCamera() : nullptr;
}

void DestroyBullet::Update() {
    if (IsFire)
        BulletTrajectory();
}

// Without this reset a reused copy would resume with the old t01, near the end of its arc.
void DestroyBullet::OnDisable() {
    time = 0;
    t01 = 0;
    IsFire = false;
}

void DestroyBullet::BulletTrajectory() {
    // Only blocks count; asking for them alone keeps a broken building's bricks out of the query.
    for (engine::Collider* c :
         engine::Physics::OverlapSphere(transform().position(), kSmashRadius, 1 << kBlockLayer)) {
        engine::GameObject& block = c->gameObject();
        // The block goes even when it has no broken twin to show in its place.
        block.SetActive(false);
        if (engine::GameObject* broken = BrokenTwinOf(block))
            broken->SetActive(true);
    }
}

void DestroyBullet::ArchedTrajectory() {
    // The qualified name runs the base smash step. A plain virtual call would reach a subclass
    // override that calls this method again, without end.
    DestroyBullet::BulletTrajectory();
    // Tests the t01 left by the previous frame, since it advances further down. The frame that
    // clears IsFire therefore still makes one last move.
    if (t01 > 0.9f) {
        // The last step: gravity and a push drop the projectile onto its target.
        if (engine::Rigidbody* body = BulletRigid.get()) {
            body->SetIsKinematic(false);
            body->AddForce(engine::Vector3::down() * kDropSpeed, engine::ForceMode::VelocityChange);
        }
        IsFire = false;
    }
    time += engine::Time::deltaTime();
    t01 = time / kFlightTime;
    const engine::Vector3 current = transform().position();
    // With no followed transform the target is the current position, so only the upward arch term
    // moves the projectile.
    engine::Vector3 target = current;
    // At t01 0.5, for example, this frame covers half the remaining distance and adds about the
    // full kArchHeight, as sin(1.57) is close to 1.
    if (targetType == TargetType::Bound)
        target = groundPointPos;
    else if (engine::Transform* followed = targetTrans.get())
        target = followed->position();
    // Applied to the current position each frame, so the path depends on the frame rate.
    transform().SetPosition(current + (target - current) * std::clamp(t01, 0.0f, 1.0f) +
                            engine::Vector3::up() * kArchHeight * std::sin(t01 * 3.14f));
}

void DestroyBullet::OnTriggerEnter(engine::Collider& other) {
    if (SoundManager* sound = Sound())
        sound->PlayBrokenBuildingSound();
    Vibrate(30);
    engine::GameObject& go = other.gameObject();
    if (go.layer() == kBrickLayer) {
        engine::Transform* parent = go.transform().parent();
        if (BrokenBuilding* building =
                parent ? parent->gameObject().GetComponent<BrokenBuilding>() : nullptr) {
            building->IsBreakAll = true;
            building->CheckBrickListHit(go.name, 60);
        }
        SpawnFx(exploreFx, go.transform().position(), engine::Quaternion::identity());
    }
    if (go.layer() == kHostageLayer) {
        if (SoundManager* sound = Sound())
            sound->PlayHostageCollsionSound(SoundHostageType::EnemyCollsion);
        if (BaseHostage* hostage = go.GetComponentInParent<BaseHostage>())
            hostage->ChangeHostageState(HostageState::Die);
        SpawnFx(exploreFx, go.transform().position(), engine::Quaternion::identity());
    }
    // Whatever was touched, the flight ends here. True makes the body kinematic again, undoing the
    // switch to dynamic in the last step of ArchedTrajectory.
    ReturnToPool(true);
}

void DestroyBullet::OnCollisionEnter(const engine::Collision& collision) {
    if (SoundManager* sound = Sound())
        sound->PlayBrokenBuildingSound();
    Vibrate(30);
    engine::GameObject* go = collision.gameObject;
    // No layer constant equals -1, so go is not null in the branches that use it.
    const int layer = go ? go->layer() : -1;
    // Only the first contact places effects. Without one, a body part hit still deals its damage
    // but shows no blood or explosion.
    const engine::ContactPoint* contact = collision.contacts.empty() ? nullptr : &collision.contacts.front();
    if (layer == kBodyPartLayer || layer == kArmourLayer) {
        if (SoundManager* sound = Sound())
            sound->PlayEnemyCollsionSound(SoundEnenmyType::Injured);
        if (contact) {
            SpawnFx(bloodFx, contact->point, UpToNormal(contact->normal));
            SpawnFx(exploreFx, contact->point, UpToNormal(contact->normal));
        }
        // Searching down from the hierarchy's root finds the enemy however deep the struck part
        // sits.
        engine::GameObject& root = go->transform().root().gameObject();
        if (BaseEnemy* enemy = root.GetComponentInChildren<BaseEnemy>(true)) {
            enemy->SetDestroyBody();
            // No body part is called this, so no head-shot or limb rule applies.
            enemy->TakeDamage(Damage, "Name");
        }
    } else if (layer == kGroundLayer) {
        if (contact)
            SpawnFx(exploreFx, contact->point, UpToNormal(contact->normal));
    } else if (layer == kPumpkinLayer) {
        // Uses the object's own position, so this effect appears even without a contact point.
        SpawnFx(exploreFx, go->transform().position(), engine::Quaternion::identity());
    }
    ReturnToPool(true);
}
