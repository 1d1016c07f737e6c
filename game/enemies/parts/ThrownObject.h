#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

// What a monster throws (and what a flying monster drops): it kills hostages and knocks
// buildings down within its reach, and bursts on its first contact.
class ThrownObject : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ThrownObject>& f);

    // Takes the rigid body and re-arms both reactions for this life in the pool.
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::AssetRef<engine::Prefab> thrownExploreFx; // the burst spawned where it lands
    float radius = 0.0f;                              // reach on hostages and intact blocks

    // Taken and re-armed each time the pool enables it.
    engine::Ref<engine::Rigidbody> _thrownObjRigid;
    bool m_isCollision = false;
    bool m_isTrigger = false;

    static constexpr int kHostageLayer = 9;
    static constexpr int kBrickLayer = 19;
    static constexpr int kBlockLayer = 23;
    static constexpr float kBrickForce = 25.0f;
    static constexpr float kBurstLife = 0.7f; // seconds of game time

private:
    void Update() override;
    // The burst, gone again after kBurstLife; then this object back to the pool.
    void Burst(const engine::Vector3& at, const engine::Quaternion& rotation);
};
