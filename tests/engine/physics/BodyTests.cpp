/*
 * Drives bodies and colliders through their components, advances the world with Step and checks
 * resting places, logged errors and ray hits. Changes to a layer, a scale or a child's place are
 * made on the game object and checked after the next Step, which carries them into the world.
 * Resting heights follow from the shapes: a box 0.5 m high on ground whose top is at y 0 settles
 * at 0.25. One test reads Bullet's own broadphase data, which the components do not expose.
 */
#include "PhysicsFixture.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/CharacterJoint.h"

namespace engine::test {

// A refused value leaves the previous one in place and logs an error that names the property.
// Zero, negative and NaN sizes are tried in turn, then the calls that act on a body.
TEST_F(PhysicsTest, BadInputIsRejectedAtTheBoundary) {
    GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* collider = box->GetComponent<BoxCollider>();
    auto* rb = box->GetComponent<Rigidbody>();
    collider->SetSize({0, 1, 1});
    collider->SetSize({1, -2, 1});
    collider->SetSize({1, NAN, 1});
    EXPECT_EQ(collider->size(), Vector3(1, 1, 1));
    EXPECT_TRUE(LoggedError("BoxCollider.size"));
    box->AddComponent<SphereCollider>()->SetRadius(-1);
    EXPECT_TRUE(LoggedError("SphereCollider.radius"));
    rb->SetMass(0);
    EXPECT_EQ(rb->mass(), 1.0f);
    // Cleared so that the five bad calls below can be counted exactly, one error for each.
    errors.clear();
    rb->AddForce({NAN, 0, 0});
    rb->AddForce({0, INFINITY, 0}, ForceMode::Impulse);
    rb->SetVelocity({INFINITY, 0, 0});
    rb->AddExplosionForce(NAN, {0, 0, 0}, 1);
    rb->MovePosition({0, NAN, 0});
    EXPECT_EQ(errors.size(), 5u);
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
    EXPECT_TRUE(LoggedError("OverlapSphere"));
    // Stepping gives a bad value that slipped through the chance to spread into the pose and the
    // velocity, where the checks would see it.
    Step(5);
    EXPECT_TRUE(box->transform().position().IsFinite());
    EXPECT_TRUE(rb->velocity().IsFinite());
}

TEST_F(PhysicsTest, NonFinitePoseSetByHandDoesNotReachTheWorld) {
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = Ball("ball", {0, 0.5f, 0}, 0.25f);
    // Both objects enter the world with finite poses first, so there is a good pose to keep when
    // the bad ones arrive.
    Step();
    ball->transform().SetPosition({NAN, 0, 0});
    ground->transform().SetPosition({0, INFINITY, 0});
    Step(3);
    EXPECT_TRUE(LoggedError("non-finite pose"));
    EXPECT_TRUE(ball->GetComponent<Rigidbody>()->position().IsFinite());
    RaycastHit hit;
    // The ray can still hit something only if the world kept usable poses for the ball or the
    // ground.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
}

TEST_F(PhysicsTest, ZeroSizedColliderFromContentIsReportedAndStillUsable) {
    GameObject* go = GameObject::Create("flat");
    auto* cap = go->AddComponent<CapsuleCollider>();
    cap->SetHeight(-1);
    EXPECT_TRUE(LoggedError("CapsuleCollider.height"));
    // Directions are axis numbers, so 7 is out of range and the capsule ends up with 1.
    cap->SetDirection(7);
    EXPECT_EQ(cap->direction(), 1);
}

TEST_F(PhysicsTest, KinematicSwitchAndGravity) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* brick = Box("brick", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
    Step(30);
    // Thirty steps without any fall show that gravity leaves a kinematic body alone.
    EXPECT_NEAR(brick->transform().position().y, 3.0f, 1e-5f);
    brick->GetComponent<Rigidbody>()->SetIsKinematic(false);
    Step(120);
    EXPECT_NEAR(brick->transform().position().y, 0.25f, 0.02f);
    EXPECT_EQ(Log(brick).Count("Hit:ground"), 1);
    brick->GetComponent<Rigidbody>()->SetUseGravity(false);
    brick->GetComponent<Rigidbody>()->SetVelocity({0, 2, 0});
    // Fifty steps of 0.02 s make one second, so at 2 m/s the brick rises from 0.25 to 2.25 with
    // gravity off.
    Step(50);
    EXPECT_NEAR(brick->transform().position().y, 2.25f, 0.05f);
}

// A body joining the world far from the origin gets a broadphase box around its place: a box
// swept from the origin would keep pairs with everything on the way (the broadphase never
// shrinks a box while its body stays inside) and a kinematic body would start with the speed
// of that sweep.
TEST_F(PhysicsTest, BodyJoiningFarAwayHasItsBoxAndNoSpeedFromTheOrigin) {
    // With no gravity, any speed measured below can come only from the way the body joined.
    Physics::SetGravity({0, 0, 0});
    const Vector3 far{200, 1, -150};
    // Half of `far` is (100, 0.5, -75), on the straight line from the origin, so a box swept from
    // there would overlap this one.
    GameObject* onTheWay = Box("onTheWay", far * 0.5f, {1, 1, 1});
    struct Case {
        const char* name;
        BodyKind kind;
        bool wasStatic; // a collider already in the world that becomes a body
    };
    const Case cases[] = {{"dynamic", BodyKind::Dynamic, false},
                          {"kinematic", BodyKind::Kinematic, false},
                          {"brick knocked loose", BodyKind::Dynamic, true}};
    for (const Case& c : cases) {
        GameObject* go = Box(c.name, far, {0.5f, 0.25f, 0.5f}, c.wasStatic ? BodyKind::Static : c.kind);
        if (c.wasStatic) {
            // This step brings the collider into the world as a static one before it gets its
            // body.
            Step();
            AddBody(go, c.kind);
        }
        Step();
        const btCollisionObject* object = nullptr;
        const auto& objects = world.bullet().getCollisionObjectArray();
        // upcast gives null for objects that are not rigid bodies. Each round destroys its own
        // object at the end, so the match is the body of the current case.
        for (int i = 0; i < objects.size(); ++i)
            if (btRigidBody::upcast(objects[i]))
                object = objects[i];
        ASSERT_NE(object, nullptr) << c.name;
        // The cast holds only for Bullet's btDbvtBroadphase. The leaf holds the box that the tree
        // really uses for pairing, margins included.
        const auto* proxy = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle());
        const btVector3 lo = proxy->leaf->volume.Mins(), hi = proxy->leaf->volume.Maxs();
        // The shape's own diagonal is 0.75 m, so 2 m leaves room for margins, while a box swept
        // from the origin would be about 250 m long.
        EXPECT_LT((hi - lo).length(), 2.0f) << c.name;
        EXPECT_TRUE(TestPointAgainstAabb2(lo, hi, btVector3(far.x, far.y, far.z))) << c.name;
        EXPECT_EQ(world.bullet().getPairCache()->getNumOverlappingPairs(), 0) << c.name;
        EXPECT_LT(go->GetComponent<Rigidbody>()->velocity().magnitude(), 1e-3f) << c.name;
        EXPECT_TRUE(Log(onTheWay).events.empty()) << c.name;
        Object::DestroyImmediate(go);
    }
}

TEST_F(PhysicsTest, ColliderAddedAtRunTimeJoinsTheFlyingBody) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* piece = GameObject::Create("piece");
    piece->transform().SetPosition({0, 2, 0});
    piece->AddComponent<Rigidbody>();
    // The body falls without any shape for ten steps; the collider must then attach to a body that
    // is already moving.
    Step(10);
    piece->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    Step(150);
    // Half of the 0.4 m box is 0.2, the height at which it rests.
    EXPECT_NEAR(piece->transform().position().y, 0.2f, 0.03f);
}

TEST_F(PhysicsTest, LayerChangeReachesQueriesAfterTheStep) {
    GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1}, BodyKind::Kinematic);
    // The last argument is a layer mask: 1 << 0 selects layer 0, where the box starts.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, 1 << 0));
    box->SetLayer(19);
    Step();
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, 1 << 0));
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, 1 << 19));
}

TEST_F(PhysicsTest, SleepAndWakeUp) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = Ball("ball", {0, 2, 0}, 0.25f);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->Sleep();
    Step(20);
    EXPECT_TRUE(rb->IsSleeping());
    // Twenty steps are 0.4 s, long enough for an awake ball to fall well below 2.
    EXPECT_NEAR(ball->transform().position().y, 2.0f, 1e-5f);
    rb->WakeUp();
    Step(20);
    EXPECT_LT(ball->transform().position().y, 1.9f);
}

TEST_F(PhysicsTest, CharacterJointHoldsTheLimbAtItsAnchor) {
    GameObject* torso = Box("torso", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
    GameObject* arm = Box("arm", {1, 5, 0}, {1, 0.2f, 0.2f}, BodyKind::Dynamic);
    auto* joint = arm->AddComponent<CharacterJoint>();
    // The anchor is in the arm's own space: with the arm's centre at x 1, it lies at (0.5, 5, 0)
    // in the world, on the torso's side.
    joint->anchor = {-0.5f, 0, 0};
    joint->connectedBody = torso->GetComponent<Rigidbody>();
    Step(150);
    // The anchor stays where it was in the world; the arm swings down but no further than the swing limit.
    const Vector3 anchorWorld = arm->transform().TransformPoint({-0.5f, 0, 0});
    EXPECT_NEAR((anchorWorld - Vector3(0.5f, 5, 0)).magnitude(), 0.0f, 0.05f);
    // The centre is 0.5 m from the anchor, so an arm hanging straight down would have it at y 4.5.
    EXPECT_LT(arm->transform().position().y, 4.8f);
    EXPECT_GT(arm->transform().position().y, 4.0f);
    EXPECT_EQ(Log(arm).Count("Hit:torso"), 0); // linked bodies do not collide
}

} // namespace engine::test

namespace engine::test {

TEST_F(PhysicsTest, ScalingRebuildsShapesOfStaticAndBodyColliders) {
    GameObject* wall = Box("wall", {0, 0, 0}, {1, 1, 1});
    GameObject* body = GameObject::Create("body");
    body->transform().SetPosition({10, 0, 0});
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // The child has no body of its own, so its collider becomes part of the parent's body, as does
    // that of `other`.
    GameObject* part = GameObject::Create("part", &body->transform());
    part->AddComponent<BoxCollider>();
    GameObject* other = GameObject::Create("other", &body->transform());
    other->transform().SetLocalPosition({0, 0, 3});
    other->AddComponent<SphereCollider>();
    Step();
    // An unscaled box reaches 0.5 m from its centre, so rays 1.5 m to the side miss both. Scaled
    // by 4 it reaches 2 m and the same rays hit.
    EXPECT_FALSE(Physics::Raycast({1.5f, 5, 0}, {0, -1, 0}));
    EXPECT_FALSE(Physics::Raycast({11.5f, 5, 0}, {0, -1, 0}));
    wall->transform().SetLocalScale({4, 1, 1});
    part->transform().SetLocalScale({4, 1, 1});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1.5f, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "wall");
    ASSERT_TRUE(Physics::Raycast({11.5f, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "part");
    // Rebuilding the scaled part must leave its sibling on the same body where it was.
    ASSERT_TRUE(Physics::Raycast({10, 5, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "other");
    // Moving the child inside the body moves its volume too.
    other->transform().SetLocalPosition({0, 0, 6});
    Step();
    // The old place must be empty as well as the new one filled, or a stale shape would go
    // unnoticed.
    EXPECT_FALSE(Physics::Raycast({10, 5, 3}, {0, -1, 0}, 10, 1));
    EXPECT_TRUE(Physics::Raycast({10, 5, 6}, {0, -1, 0}, 10, 1));
}

} // namespace engine::test
