/*
 * Keeps a component's mass, damping, kinematic and gravity settings and passes them to its Bullet
 * body through the current PhysicsWorld. Enabling repairs bad settings before registering with the
 * world. The shared link is entry_: while it yields a Bullet body, reads of motion and pose come
 * from Bullet, otherwise from the stored velocities or the transform. Setting changes go through
 * the world's refresh, forces and velocities go straight to Bullet, and moves go through the
 * transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() = default;

// The fields are bound straight to the members, so values arriving this way skip the checks in the
// setters; OnEnable repeats those checks.
void Rigidbody::Describe(Fields<Rigidbody>& f) {
    f.Field("mass", &Rigidbody::mass_);
    f.Field("drag", &Rigidbody::drag_);
    f.Field("angularDrag", &Rigidbody::angularDrag_);
    f.Field("isKinematic", &Rigidbody::isKinematic_);
    f.Field("useGravity", &Rigidbody::useGravity_);
}

void Rigidbody::OnEnable() {
    // The finite test is needed beside the comparison because NaN <= 0 is false, so NaN would
    // otherwise pass as a valid mass.
    if (!std::isfinite(mass_) || mass_ <= 0) {
        Debug::EngineError("Rigidbody.mass of '" + gameObject().name + "' must be above zero; using 1");
        mass_ = 1;
    }
    if (!std::isfinite(drag_) || drag_ < 0)
        drag_ = 0;
    if (!std::isfinite(angularDrag_) || angularDrag_ < 0)
        angularDrag_ = 0;
    // Comes after the repairs so that the world is handed a body with usable mass and damping.
    // Current() is null when no engine is running.
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->RemoveBody(*this);
}

// Null both without an entry and when the entry has no rigid body, so callers must test the
// result. A non-null result also proves that entry_ is set.
btRigidBody* Rigidbody::Bullet() const {
    return entry_ ? entry_->rigid() : nullptr;
}

// Logs and returns false for NaN or infinity, letting callers leave before a bad value reaches
// Bullet; what names the member in the message.
bool Rigidbody::CheckFinite(const Vector3& v, const char* what) const {
    if (v.IsFinite())
        return true;
    Debug::EngineError(std::string("Rigidbody.") + what + " on '" + gameObject().name +
                       "': ignoring a non-finite value");
    return false;
}

namespace {
void Refresh(Rigidbody& rb) {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->RefreshBody(rb);
}
} // namespace

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0) {
        Debug::EngineError("Rigidbody.mass on '" + gameObject().name + "': must be finite and above zero");
        return;
    }
    mass_ = mass;
    // Without an entry there is no body to refresh, and the new value simply waits in the field.
    if (entry_)
        Refresh(*this);
}

void Rigidbody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Debug::EngineError("Rigidbody.drag on '" + gameObject().name + "': must be finite and not negative");
        return;
    }
    drag_ = drag;
    if (entry_)
        Refresh(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Debug::EngineError("Rigidbody.angularDrag on '" + gameObject().name +
                           "': must be finite and not negative");
        return;
    }
    angularDrag_ = drag;
    if (entry_)
        Refresh(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // An unchanged value returns early, which spares the world a needless refresh.
    if (kinematic == isKinematic_)
        return;
    isKinematic_ = kinematic;
    if (entry_)
        Refresh(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_)
        return;
    useGravity_ = use;
    if (entry_)
        Refresh(*this);
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* b = Bullet())
        return FromBt(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!CheckFinite(v, "velocity"))
        return;
    // Stored even when there is no body or it is kinematic; a dynamic body also gets it at once
    // and is woken, since Bullet does not move a sleeping body.
    velocity_ = v;
    if (btRigidBody* b = Bullet(); b && !isKinematic_) {
        b->setLinearVelocity(ToBt(v));
        b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = Bullet())
        return FromBt(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!CheckFinite(w, "angularVelocity"))
        return;
    angularVelocity_ = w;
    if (btRigidBody* b = Bullet(); b && !isKinematic_) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

Vector3 Rigidbody::position() const {
    if (btRigidBody* b = Bullet())
        return FromBt(b->getWorldTransform().getOrigin());
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (btRigidBody* b = Bullet())
        return FromBt(b->getWorldTransform().getRotation());
    return transform().rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!CheckFinite(force, "AddForce"))
        return;
    btRigidBody* b = Bullet();
    if (!b || isKinematic_)
        return;
    switch (mode) {
    case ForceMode::Force:
        b->applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        // Bullet divides force by mass, so multiplying first cancels it: an acceleration of 5 on
        // mass 2 is applied as force 10.
        b->applyCentralForce(ToBt(force * mass_));
        break;
    case ForceMode::Impulse:
        b->applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        // Changes the velocity directly, so mass plays no part, unlike the impulse above.
        b->setLinearVelocity(b->getLinearVelocity() + ToBt(force));
        break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!CheckFinite(torque, "AddTorque"))
        return;
    btRigidBody* b = Bullet();
    if (!b || isKinematic_)
        return;
    switch (mode) {
    case ForceMode::Force:
        b->applyTorque(ToBt(torque));
        break;
    case ForceMode::Acceleration:
        // Turns angular acceleration into one fixed step's change of speed, without using inertia:
        // 10 with a step of 0.02 adds 0.2.
        b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque * Time::fixedDeltaTime()));
        break;
    case ForceMode::Impulse:
        b->applyTorqueImpulse(ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque));
        break;
    }
    b->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    // Both inputs are checked before anything is applied, so a bad position cannot leave the push
    // without its turn.
    if (!CheckFinite(force, "AddForceAtPosition") || !CheckFinite(position, "AddForceAtPosition"))
        return;
    AddForce(force, mode);
    // The lever arm runs from the centre of mass. A force of (0, 10, 0) applied 2 units along x
    // gives a torque of (0, 0, 20); a force aimed through the centre gives zero and is skipped.
    const Vector3 torque = Vector3::Cross(position - worldCenterOfMass(), force);
    if (torque.sqrMagnitude() > 0)
        AddTorque(torque, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(explosionForce) || !explosionPosition.IsFinite() || !std::isfinite(explosionRadius) ||
        !std::isfinite(upwardsModifier)) {
        Debug::EngineError("Rigidbody.AddExplosionForce on '" + gameObject().name +
                           "': ignoring non-finite input");
        return;
    }
    // This test also guards the use of entry_ below, since Bullet() is null whenever entry_ is.
    if (!Bullet() || isKinematic_)
        return;
    // Nearest point of the body's enabled colliders; the centre of mass when the explosion is
    // inside the body or the body has none.
    const Vector3 com = worldCenterOfMass();
    Vector3 p = com;
    float best = Mathf::Infinity;
    bool inside = false;
    for (Collider* c : entry_->parts) {
        const Vector3 q = c->ClosestPoint(explosionPosition);
        const float d = (q - explosionPosition).sqrMagnitude();
        // The distance is squared, so this means within about a millionth of a unit: the closest
        // point is the explosion point itself.
        if (d < 1e-12f)
            inside = true;
        if (d < best) {
            best = d;
            p = q;
        }
    }
    if (inside || entry_->parts.empty())
        p = com;
    const float distance = (p - explosionPosition).magnitude();
    float magnitude = explosionForce;
    // Force falls off linearly to zero at the radius: force 100, radius 10 and distance 4 give 60.
    // A radius of zero or less means full force at any distance.
    if (explosionRadius > 0) {
        if (distance > explosionRadius)
            return;
        magnitude = explosionForce * (1.0f - distance / explosionRadius);
    }
    // Lowering the apparent source tilts the push upwards. The range and falloff above still use
    // the real position.
    const Vector3 apparent = explosionPosition - Vector3::up() * upwardsModifier;
    const Vector3 dir = (p - apparent).normalized();
    // No direction exists when the push point coincides with the apparent source, as with an
    // explosion at the centre of mass and no upward modifier.
    if (dir.sqrMagnitude() == 0)
        return;
    AddForceAtPosition(dir * magnitude, p, mode);
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = Bullet()) {
        // Clearing both velocities first means a later wake does not resume the old motion.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Bullet())
        b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = Bullet();
    // False when there is no Bullet body.
    return b && !b->isActive();
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!CheckFinite(position, "MovePosition"))
        return;
    // Moves the transform rather than the Bullet body; the world's transform sync carries the pose
    // across, and position() reads Bullet while a body exists.
    transform().SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!rotation.IsFinite()) {
        Debug::EngineError("Rigidbody.MoveRotation on '" + gameObject().name +
                           "': ignoring a non-finite value");
        return;
    }
    transform().SetRotation(rotation);
}

} // namespace engine
