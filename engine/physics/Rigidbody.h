#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsEnums.h"

class btRigidBody;

namespace engine {

template <class T> class Fields;
struct PhysicsEntry;

// A simulated body. Colliders on this object and on children without a body of their own
// make up its shape. Setters reject non-finite values with an engine error.
class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    // The body's pose in the simulation (the transform's after each step).
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const { return position(); }

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Radial push from `explosionPosition` with linear fall-off to `explosionRadius` (0: no
    // fall-off); `upwardsModifier` lowers the apparent centre so bodies are thrown upward.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Teleports the body (kinematic bodies sweep and push what they meet).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    static void Describe(Fields<Rigidbody>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    btRigidBody* Bullet() const;
    bool CheckFinite(const Vector3& v, const char* what) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    Vector3 velocity_;        // kept while not in the world
    Vector3 angularVelocity_; // idem
    PhysicsEntry* entry_ = nullptr;
};

} // namespace engine
