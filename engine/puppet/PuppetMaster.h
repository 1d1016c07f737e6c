#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;
class Transform;

enum class PuppetMode { Active, Kinematic };
enum class PuppetState { Alive, Dead };

// One bone of the animated rig and the body that stands in for it.
struct Muscle {
    Ref<Transform> target;
    Ref<Rigidbody> body;
    float pinWeight = 1.0f; // multiplies the puppet's pinWeight

    Vector3 animatedPosition;
    Quaternion animatedRotation = Quaternion::identity();
};

// Drives a ragdoll from an animated rig. Active: the bodies simulate and are pulled toward the
// animated pose by pinWeight (0 limp, 1 locked) shaped by pinPower; the visible rig shows the
// bodies. Kinematic: the bodies follow the animation exactly. Dead: no pull at all.
class PuppetMaster : public Behaviour {
public:
    std::vector<Muscle> muscles;
    PuppetMode mode = PuppetMode::Active;
    PuppetState state = PuppetState::Alive;
    float pinWeight = 1.0f;
    float pinPower = 4.0f;
    // Put the rig back to its animated pose each frame before animation runs, so bones the
    // animation leaves alone do not keep the pose the bodies gave them.
    bool fixTargetTransforms = true;

    void AddMuscle(Transform& target, Rigidbody& body, float weight = 1.0f);

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Capture(Muscle& m);
};

} // namespace engine
