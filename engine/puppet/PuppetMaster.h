#pragma once

#include <vector>

#include "engine/content/FieldsFwd.h"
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

    // What the animation made of the bone this frame: the pose the body is pinned to.
    Vector3 animatedPosition;
    Quaternion animatedRotation = Quaternion::identity();
    Vector3 animatedLocalPosition;
    Quaternion animatedLocalRotation = Quaternion::identity();
    bool captured = false;

    static void Describe(Fields<Muscle>& f);
};

// Drives a ragdoll (one body per muscle, usually joined by CharacterJoints) from an animated
// rig. In a frame: FixedUpdate pulls the bodies toward the animated pose, the physics step
// moves them, Update puts the rig back to its animated pose (fixTargetTransforms), the
// animator poses the rig, and LateUpdate takes that pose as the new target and then shows
// the bodies on the rig.
//   Active + Alive: bodies simulate and are pulled by pinWeight (0 limp, 1 locked) shaped by
//     pinPower; the rig shows the bodies.
//   Kinematic + Alive: bodies are kinematic and follow the animated pose exactly; the rig
//     shows the animation.
//   Dead (either mode): bodies simulate with no pull; the rig shows the bodies.
// Out-of-range or non-finite weights and powers are clamped or replaced when used; a bone pose
// that is not finite is not taken as a target (the last good one stays).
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

    static void Describe(Fields<PuppetMaster>& f);

    void AddMuscle(Transform& target, Rigidbody& body, float weight = 1.0f);

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool Capture(Muscle& m);
    // Muscles from the root of the rig down, so a bone is posed after its parent.
    const std::vector<int>& Order();

    std::vector<int> order_;
    bool warnedPose_ = false;
};

} // namespace engine
