#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
struct Collision;
}

// A pumpkin that bursts into fragments flying alternately right and left, once: when shot, or
// when something lands on it hard enough (anything but the ground).
class Pumpkin : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Pumpkin>& f);

    static constexpr const char* kShader = "MossHeron/StandardBlockXRay";

    engine::Ref<engine::Rigidbody> pumpkinRigid;
    engine::Ref<engine::BoxCollider> pumpkinCol;
    // The fragments, kinematic until the burst.
    std::vector<engine::Ref<engine::Rigidbody>> pumpkinPieces;

    // Taken on creation: every renderer under the pumpkin.
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    // Direction of the fragment being pushed.
    engine::Vector3 _forceVec;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Fragments are pushed at `value` to `value` + 5 m/s.
    void Exploding(float value);
    bool isExploded() const { return isExploded_; }

    // The burst value a contact with an object on `layer` gives; 0: no burst.
    static float ContactValue(int layer);

private:
    void UseXRayShader();
    // Several contacts can arrive in one step: the fragments are pushed once.
    bool isExploded_ = false;
};
