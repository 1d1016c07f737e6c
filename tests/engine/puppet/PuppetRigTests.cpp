// The puppet over a real animated rig: an Animator sways the spine of a three-bone rig, and a
// three-body ragdoll joined by CharacterJoints is pinned to it, on real Bullet with fixed ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSubsystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/puppet/PuppetRegistration.h"

namespace engine::test {

namespace {

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b);
}

// Spine swing of the clip: -20 to +20 degrees about z and back, once a second.
std::unique_ptr<AnimationClip> SwayClip() {
    auto clip = std::make_unique<AnimationClip>();
    clip->name = "Sway";
    clip->length = 1;
    clip->loop = true;
    BoneCurve hips;
    hips.path = "Hips";
    hips.position = {{0, {0, 1, 0}}, {1, {0, 1, 0}}};
    BoneCurve spine;
    spine.path = "Hips/Spine";
    spine.rotation = {{0, Quaternion::Euler(0, 0, -20)},
                      {0.5f, Quaternion::Euler(0, 0, 20)},
                      {1, Quaternion::Euler(0, 0, -20)}};
    clip->curves = {hips, spine};
    return clip;
}

} // namespace

// Rig: Hips (animated position) / Spine (animated rotation) / Head (not animated).
// Ragdoll: one box body per bone at the bone's pose, spine and head jointed to their parents.
class PuppetRigTest : public ::testing::Test {
protected:
    PuppetRigTest() {
        Debug::SetSink([this](int level, std::string_view message) {
            if (level == Debug::LevelError)
                errors.emplace_back(message);
        });
        AnimatorControllerLayer layer;
        layer.name = "Base";
        AnimatorState sway;
        sway.name = "Sway";
        sway.clip = clip.get();
        layer.states.push_back(sway);
        controller->layers.push_back(layer);

        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});

        // Each bone's origin is its joint with the parent; the bodies sit on the bones with
        // their boxes along the bone, so the joints pivot where the animation does.
        rig = GameObject::Create("Rig");
        hips = &GameObject::Create("Hips", &rig->transform())->transform();
        hips->SetLocalPosition({0, 1, 0});
        spine = &GameObject::Create("Spine", hips)->transform();
        spine->SetLocalPosition({0, 0.15f, 0});
        head = &GameObject::Create("Head", spine)->transform();
        head->SetLocalPosition({0, 0.45f, 0});

        GameObject* ragdoll = GameObject::Create("Ragdoll");
        Rigidbody* hipsBody = Body(ragdoll, "HipsBody", *hips, {0.4f, 0.25f, 0.25f}, {0, 0, 0});
        Rigidbody* spineBody = Body(ragdoll, "SpineBody", *spine, {0.3f, 0.4f, 0.2f}, {0, 0.2f, 0});
        Rigidbody* headBody = Body(ragdoll, "HeadBody", *head, {0.25f, 0.25f, 0.25f}, {0, 0.125f, 0});
        Joint(*spineBody, *hipsBody);
        Joint(*headBody, *spineBody);

        animator = rig->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController>(controller));
        puppet = rig->AddComponent<PuppetMaster>();
        puppet->AddMuscle(*hips, *hipsBody);
        puppet->AddMuscle(*spine, *spineBody);
        puppet->AddMuscle(*head, *headBody);
    }
    ~PuppetRigTest() override { Debug::SetSink(nullptr); }

    static Rigidbody* Body(GameObject* parent, const std::string& name, const Transform& bone,
                           const Vector3& size, const Vector3& center) {
        GameObject* go = GameObject::Create(name, &parent->transform());
        go->transform().SetPositionAndRotation(bone.position(), bone.rotation());
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetCenter(center);
        return go->AddComponent<Rigidbody>();
    }
    // Jointed at the body's own origin, the bone's pivot.
    static void Joint(Rigidbody& body, Rigidbody& parent) {
        body.gameObject().AddComponent<CharacterJoint>()->connectedBody = &parent;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Tick(Time::fixedDeltaTime());
    }
    Muscle& M(int i) { return puppet->muscles[static_cast<size_t>(i)]; }
    Rigidbody& B(int i) { return *M(i).body.get(); }
    // Distance of each body from its animated target, the largest.
    float WorstGap() {
        float worst = 0;
        for (int i = 0; i < 3; ++i)
            worst = std::max(worst, (B(i).position() - M(i).animatedPosition).magnitude());
        return worst;
    }
    bool BodiesFinite() {
        for (int i = 0; i < 3; ++i)
            if (!B(i).position().IsFinite() || !B(i).rotation().IsFinite())
                return false;
        return true;
    }
    // The rig shows the bodies: every bone sits on its body.
    void ExpectRigOnBodies() {
        for (int i = 0; i < 3; ++i) {
            Transform* bone = M(i).target.get();
            EXPECT_LT((bone->position() - B(i).position()).magnitude(), 1e-4f) << bone->gameObject().name;
            EXPECT_LT(AngleBetween(bone->rotation(), B(i).rotation()), 0.05f) << bone->gameObject().name;
        }
    }

    std::vector<std::string> errors;
    // Declared before the engine: the animator reads them until the engine tears it down.
    std::unique_ptr<AnimationClip> clip = SwayClip();
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    Engine engine;
    PhysicsWorld world{engine};
    AnimatorSubsystem animation{engine};
    GameObject* rig = nullptr;
    Transform* hips = nullptr;
    Transform* spine = nullptr;
    Transform* head = nullptr;
    Animator* animator = nullptr;
    PuppetMaster* puppet = nullptr;
};

TEST_F(PuppetRigTest, PinnedBodiesTrackTheAnimationAndTheRigShowsThem) {
    Frames(50);
    // The target is what the animator wrote this frame.
    const float t = std::fmod(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    Quaternion sampled;
    ASSERT_TRUE(AnimationClip::Sample(clip->curves[1].rotation, t, sampled));
    EXPECT_LT(AngleBetween(M(1).animatedLocalRotation, sampled), 0.1f);

    EXPECT_LT(WorstGap(), 0.05f);
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(AngleBetween(B(i).rotation(), M(i).animatedRotation), 5.0f) << i;
    ExpectRigOnBodies();

    // A quarter second later the sway has moved the spine target, and its body went along.
    const Quaternion before = B(1).rotation();
    const Quaternion targetBefore = M(1).animatedRotation;
    Frames(12);
    EXPECT_GT(AngleBetween(M(1).animatedRotation, targetBefore), 8.0f);
    EXPECT_GT(AngleBetween(B(1).rotation(), before), 8.0f);
    EXPECT_LT(AngleBetween(B(1).rotation(), M(1).animatedRotation), 5.0f);
}

TEST_F(PuppetRigTest, PinWeightZeroGoesLimpAndOneRecoversTheAnimatedPose) {
    Frames(30);
    puppet->pinWeight = 0;
    Frames(100);
    EXPECT_LT(B(0).position().y, 0.5f); // the hips lie on the ground
    EXPECT_GT(WorstGap(), 0.5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(B(i).isKinematic());
    ExpectRigOnBodies();

    puppet->pinWeight = 1;
    Frames(100);
    EXPECT_LT(WorstGap(), 0.1f);
    EXPECT_NEAR(B(0).position().y, 1.0f, 0.1f);
    ExpectRigOnBodies();
}

TEST_F(PuppetRigTest, DeadStaysLimpInEitherMode) {
    for (PuppetMode mode : {PuppetMode::Active, PuppetMode::Kinematic}) {
        SCOPED_TRACE(mode == PuppetMode::Active ? "active" : "kinematic");
        puppet->state = PuppetState::Alive;
        puppet->mode = PuppetMode::Active;
        puppet->pinWeight = 1;
        Frames(100);
        ASSERT_LT(WorstGap(), 0.1f); // standing again before the next death
        puppet->mode = mode;
        puppet->state = PuppetState::Dead;
        Frames(120);
        EXPECT_LT(B(0).position().y, 0.5f);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(B(i).isKinematic());
        ExpectRigOnBodies();
    }
}

TEST_F(PuppetRigTest, KinematicFollowsTheAnimatedPoseExactly) {
    puppet->mode = PuppetMode::Kinematic;
    Frames(2);
    Quaternion first = spine->rotation();
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        for (int i = 0; i < 3; ++i) {
            Transform* bone = M(i).target.get();
            const Transform& bodyPose = B(i).transform();
            EXPECT_TRUE(B(i).isKinematic());
            EXPECT_LT((bodyPose.position() - bone->position()).magnitude(), 1e-4f) << frame << " " << i;
            EXPECT_LT(AngleBetween(bodyPose.rotation(), bone->rotation()), 0.05f) << frame << " " << i;
        }
    }
    // The rig showed the animation (it moved), not a held pose.
    EXPECT_GT(AngleBetween(spine->rotation(), first), 10.0f);

    // Back to active: the bodies simulate again from where the animation put them.
    puppet->mode = PuppetMode::Active;
    Frames(5);
    EXPECT_FALSE(B(1).isKinematic());
    EXPECT_LT(WorstGap(), 0.05f);
}

TEST_F(PuppetRigTest, TargetFixingDecidesWhatAnUnanimatedBoneIsPinnedTo) {
    // The head has no curve: with fixing on, its target stays on the animated skeleton while
    // the limp ragdoll lies on the ground; with fixing off it takes the pose the bodies gave it.
    for (bool fix : {true, false}) {
        SCOPED_TRACE(fix ? "fixing on" : "fixing off");
        puppet->fixTargetTransforms = fix;
        puppet->pinWeight = 1;
        Frames(60);
        puppet->pinWeight = 0;
        Frames(100);
        ASSERT_LT(B(2).position().y, 0.7f);
        if (fix) {
            EXPECT_GT(M(2).animatedPosition.y, 1.5f);
            EXPECT_LT((M(2).animatedLocalPosition - Vector3(0, 0.45f, 0)).magnitude(), 1e-4f);
        } else {
            EXPECT_LT(M(2).animatedPosition.y, 1.0f);
        }
        puppet->fixTargetTransforms = true; // stand up again from the animated pose
        puppet->pinWeight = 1;
        Frames(100);
    }
}

TEST_F(PuppetRigTest, NonFiniteInputDoesNotReachTheBodies) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Frames(20);
    puppet->pinWeight = nan; // taken as limp
    puppet->pinPower = inf;
    M(1).pinWeight = nan;
    Frames(30);
    EXPECT_TRUE(BodiesFinite());
    EXPECT_LT(B(0).position().y, 0.6f);

    puppet->pinWeight = 1;
    puppet->pinPower = -3;
    puppet->fixTargetTransforms = false; // or Update would put the head back
    Frames(30);
    // A broken bone is not taken as a target: the last good one stays for that frame (then
    // the rig shows the body again, which puts the bone back on finite ground).
    const Vector3 lastGood = M(2).animatedPosition;
    head->SetLocalPosition({nan, 0, 0});
    Frames(1);
    EXPECT_LT((M(2).animatedPosition - lastGood).magnitude(), 1e-4f);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("non-finite pose"), std::string::npos) << errors.back();
    Frames(30);
    EXPECT_TRUE(BodiesFinite());
    EXPECT_TRUE(head->position().IsFinite());

    // A muscle added with a NaN weight gets the full weight.
    GameObject* extra = GameObject::Create("Extra");
    extra->AddComponent<BoxCollider>();
    puppet->AddMuscle(extra->transform(), *extra->AddComponent<Rigidbody>(), nan);
    EXPECT_FLOAT_EQ(puppet->muscles.back().pinWeight, 1.0f);
}

TEST_F(PuppetRigTest, ContentSetsEveryFieldByName) {
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    RegisterPuppetComponents(registry);
    ASSERT_NE(registry.Find("PuppetMaster"), nullptr);
    std::string error;
    const std::string scene = rig->scene()->name();
    const nlohmann::json muscles = {
        {{"target", scene + "/Rig/Hips"}, {"body", scene + "/Ragdoll/HipsBody"}, {"pinWeight", 0.5}},
        {{"target", scene + "/Rig/Hips/Spine"}, {"body", scene + "/Ragdoll/SpineBody"}}};
    ASSERT_TRUE(registry.SetField(*puppet, "muscles", muscles, &error)) << error;
    ASSERT_TRUE(registry.SetField(*puppet, "mode", "Kinematic", &error)) << error;
    ASSERT_TRUE(registry.SetField(*puppet, "state", "Dead", &error)) << error;
    ASSERT_TRUE(registry.SetField(*puppet, "pinWeight", 0.25, &error)) << error;
    ASSERT_TRUE(registry.SetField(*puppet, "pinPower", 2, &error)) << error;
    ASSERT_TRUE(registry.SetField(*puppet, "fixTargetTransforms", false, &error)) << error;
    ASSERT_EQ(puppet->muscles.size(), 2u);
    EXPECT_EQ(puppet->muscles[0].target.get(), hips);
    EXPECT_EQ(puppet->muscles[1].body.get()->gameObject().name, "SpineBody");
    EXPECT_FLOAT_EQ(puppet->muscles[0].pinWeight, 0.5f);
    EXPECT_FLOAT_EQ(puppet->muscles[1].pinWeight, 1.0f);
    EXPECT_EQ(puppet->mode, PuppetMode::Kinematic);
    EXPECT_EQ(puppet->state, PuppetState::Dead);
    EXPECT_FLOAT_EQ(puppet->pinPower, 2.0f);
    EXPECT_FALSE(puppet->fixTargetTransforms);

    nlohmann::json out;
    ASSERT_TRUE(registry.GetField(*puppet, "state", out, &error)) << error;
    EXPECT_EQ(out, "Dead");
    EXPECT_FALSE(registry.SetField(*puppet, "mode", "Floppy", &error));
    EXPECT_FALSE(registry.SetField(*puppet, "muscles", {{{"target", scene + "/Nowhere"}}}, &error));
    EXPECT_EQ(puppet->muscles.size(), 2u); // a failed set changes nothing
}

} // namespace engine::test
