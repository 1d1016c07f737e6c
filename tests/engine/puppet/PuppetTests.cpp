/*
 * Checks how a puppet's physics body follows an animated bone: held at the pose by full pin
 * weight, limp at zero weight or when dead, and exact in kinematic mode. Each test starts from the
 * same one-limb rig, changes fields on the puppet, steps the physics and measures how far the body
 * is from the pose.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/puppet/PuppetMaster.h"

namespace engine::test {

// A one-bone rig at (0,2,0) and its body above the ground.
class PuppetTest : public PhysicsTest {
protected:
    PuppetTest() {
        Box("ground", {0, -0.5f, 0}, {20, 1, 20});
        GameObject* rig = GameObject::Create("rig");
        bone = &GameObject::Create("bone", &rig->transform())->transform();
        bone->SetPosition(kPose);
        GameObject* limb = Box("limb", kPose, {0.3f, 0.3f, 0.3f}, BodyKind::Dynamic);
        body = limb->GetComponent<Rigidbody>();
        puppet = rig->AddComponent<PuppetMaster>();
        puppet->AddMuscle(*bone, *body);
        Step();
    }
    float Gap() const { return (body->position() - kPose).magnitude(); }

    static constexpr Vector3 kPose{0, 2, 0};
    Transform* bone = nullptr;
    Rigidbody* body = nullptr;
    PuppetMaster* puppet = nullptr;
};

TEST_F(PuppetTest, PinWeightZeroGoesLimpAndOneRecoversThePose) {
    Step(50);
    EXPECT_LT(Gap(), 0.05f);
    puppet->pinWeight = 0;
    Step(80);
    EXPECT_LT(body->position().y, 0.3f);
    // The visible bone shows the fallen body, not the animation.
    EXPECT_NEAR((bone->position() - body->position()).magnitude(), 0.0f, 1e-4f);
    puppet->pinWeight = 1;
    Step(100);
    EXPECT_LT(Gap(), 0.1f);
}

TEST_F(PuppetTest, DeadStaysLimpWhateverTheWeight) {
    puppet->state = PuppetState::Dead;
    Step(150);
    EXPECT_LT(body->position().y, 0.3f);
    // Limp means still simulated: the body has to fall as a dynamic one, not be switched to
    // kinematic.
    EXPECT_FALSE(body->isKinematic());
}

TEST_F(PuppetTest, KinematicModeFollowsTheAnimationExactly) {
    puppet->mode = PuppetMode::Kinematic;
    Step(20);
    EXPECT_LT(Gap(), 1e-4f);
    EXPECT_TRUE(body->isKinematic());
    // A new animated pose (what an animator would write before LateUpdate).
    puppet->fixTargetTransforms = false;
    // The target moves from (0, 2, 0) to (1, 3, 0), so a body still held at the old pose fails the
    // check below.
    bone->SetPosition({1, 3, 0});
    Step(3);
    EXPECT_LT((body->position() - Vector3(1, 3, 0)).magnitude(), 1e-4f);
}

} // namespace engine::test
