/*
 * Carries a thrown object from enabling to its burst. Update sweeps a sphere around it, marking
 * hostages and swapping blocks for another child of their parent. A collision or trigger contact
 * leads to Burst, which plays the sound, spawns the effect and returns the object to the pool;
 * OnEnable arms the contact flags again for the next throw.
 */
#include "game/enemies/parts/ThrownObject.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "game/audio/SoundManager.h"
#include "game/combat/destruction/AutoDestructor.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/flow/pool/SimplePool.h"

void ThrownObject::Describe(engine::Fields<ThrownObject>& f) {
    f.Field("thrownExploreFx", &ThrownObject::thrownExploreFx);
    f.Field("radius", &ThrownObject::radius);
}

void ThrownObject::OnEnable() {
    _thrownObjRigid = GetComponent<engine::Rigidbody>();
    m_isCollision = true;
    m_isTrigger = true;
}

// Runs from the moment the toy exists, so one still in the thrower's hand already kills.
void ThrownObject::Update() {
    for (engine::Collider* c : engine::Physics::OverlapSphere(transform().position(), radius)) {
        engine::GameObject& go = c->gameObject();
        if (go.layer() == kHostageLayer) {
            if (BaseHostage* hostage = go.GetComponentInParent<BaseHostage>())
                hostage->IsBoom = true;
        } else if (go.layer() == kBlockLayer && go.activeInHierarchy()) {
            // Index 1 is the parent's second child, shown in place of the block, so the parent
            // needs at least two children. Hiding the block makes the activeInHierarchy test fail
            // for it from then on.
            engine::Transform* building = go.transform().parent();
            if (building && building->childCount() > 1) {
                building->GetChild(1)->gameObject().SetActive(true);
                go.SetActive(false);
            }
        }
    }
}

void ThrownObject::OnCollisionEnter(const engine::Collision& collision) {
    // True means still armed, despite the name: later collisions are ignored until the next
    // OnEnable.
    if (!m_isCollision)
        return;
    m_isCollision = false;
    // Without contact points the object's own position and an upright effect stand in.
    const engine::Vector3 at =
        collision.contacts.empty() ? transform().position() : collision.contacts[0].point;
    const engine::Vector3 normal =
        collision.contacts.empty() ? engine::Vector3::up() : collision.contacts[0].normal;
    // Tilts the effect's up axis onto the surface normal: flat ground gives no rotation, a
    // vertical wall a quarter turn.
    Burst(at, engine::Quaternion::FromToRotation(engine::Vector3::up(), normal));
}

void ThrownObject::OnTriggerEnter(engine::Collider& other) {
    if (!m_isTrigger)
        return;
    m_isTrigger = false;
    // The building is told by name which brick was hit. A brick with no parent or no
    // BrokenBuilding above it is skipped, but the burst still follows.
    if (other.gameObject().layer() == kBrickLayer)
        if (engine::Transform* parent = other.transform().parent())
            if (BrokenBuilding* building = parent->GetComponentInParent<BrokenBuilding>())
                building->CheckBrickListHit(other.gameObject().name, kBrickForce);
    Burst(transform().position(), engine::Quaternion::identity());
}

void ThrownObject::Burst(const engine::Vector3& at, const engine::Quaternion& rotation) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayBrokenBuildingSound();
    if (engine::GameObject* fx = SimplePool::Spawn(PoolTemplate(thrownExploreFx), at, rotation))
        if (auto* removal = fx->GetComponent<DestroyYourselfFx>())
            removal->DestroyYourSelf();
    if (engine::Rigidbody* body = _thrownObjRigid.get()) {
        // Stopped before pooling so that this throw's speed is not carried into the next life.
        // OnEnable does not switch kinematic off again.
        body->SetVelocity(engine::Vector3::zero());
        body->SetIsKinematic(true);
    }
    SimplePool::Despawn(&gameObject());
}
