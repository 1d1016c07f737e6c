#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

// A pumpkin that bursts into fragments flying alternately right and left.
class Pumpkin : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Pumpkin>& f);

    engine::Ref<engine::Rigidbody> pumpkinRigid;
    engine::Ref<engine::BoxCollider> pumpkinCol;
    // The fragments, kinematic until the burst.
    std::vector<engine::Ref<engine::Rigidbody>> pumpkinPieces;

    // Taken on creation: every renderer under the pumpkin.
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    // Direction of the fragment being pushed.
    engine::Vector3 _forceVec;

    void Exploding(float value) { (void)value; }
};
