/*
 * Checks which contact messages reach which object, and how often. Each test places solid or
 * trigger shapes, moves or steps them and reads the ContactLog of both sides, where "Hit:" stands
 * for a collision entered and "Enter:" and "Exit:" for a trigger. The logs add up over a whole
 * test, so an exact list also proves that a message was not repeated. Some tests count pairs in
 * Bullet's cache or look at positions, because a pair can be wrong without any message showing it.
 */
#include "PhysicsFixture.h"

#include <btBulletDynamicsCommon.h>

namespace engine::test {

TEST_F(PhysicsTest, BallLandingGetsOneEnterWithNormalsFromTheOtherSide) {
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = Ball("ball", {0, 1, 0}, 0.25f);
    Step(100);
    // The ball stays on the ground for many steps after landing, so a single entry means that a
    // lasting contact is not reported again.
    ASSERT_EQ(Log(ball).events, std::vector<std::string>{"Hit:ground"});
    ASSERT_EQ(Log(ground).events, std::vector<std::string>{"Hit:ball"});
    const Collision& onBall = Log(ball).last;
    EXPECT_EQ(onBall.collider, ground->GetComponent<Collider>());
    // The ground has no body, so the ball's side names a collider but no rigidbody.
    EXPECT_EQ(onBall.rigidbody, nullptr);
    ASSERT_FALSE(onBall.contacts.empty());
    // The normal points from the other object towards the one that receives the message: up for
    // the ball, down for the ground. The impulse changes sign in the same way.
    EXPECT_NEAR(onBall.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(onBall.contacts[0].thisCollider, ball->GetComponent<Collider>());
    EXPECT_NEAR(onBall.contacts[0].point.y, 0.0f, 0.06f);
    // The ball falls 0.75 m before it touches; at 9.81 m/s² that gives about 3.8 m/s. The value
    // must be the speed before the impact is resolved, since afterwards it is close to zero.
    EXPECT_GT(onBall.relativeVelocity.magnitude(), 3.0f);
    EXPECT_GT(onBall.impulse.y, 0.0f);
    const Collision& onGround = Log(ground).last;
    EXPECT_NEAR(onGround.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(onGround.rigidbody, ball->GetComponent<Rigidbody>());
    EXPECT_LT(onGround.impulse.y, 0.0f);
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f);
}

// The message table for every kind of pair: C = collision, T = trigger, - = nothing.
TEST_F(PhysicsTest, PairTableDecidesWhichMessagesAreSent) {
    Physics::SetGravity({0, 0, 0});
    struct Side {
        BodyKind kind;
        bool trigger;
    };
    // The order here is the row and column order of the table: three solid kinds, then the same
    // three as triggers. Row 0, column 1 is static against dynamic, a collision; row 0, column 3
    // is static against a static trigger, nothing.
    const Side sides[] = {{BodyKind::Static, false}, {BodyKind::Dynamic, false}, {BodyKind::Kinematic, false},
                          {BodyKind::Static, true},  {BodyKind::Dynamic, true},  {BodyKind::Kinematic, true}};
    const char* table[6] = {"-C--TT", "CCCTTT", "-C-TTT", "-TT-TT", "TTTTTT", "TTTTTT"};
    float x = 0;
    // The table is symmetric, so starting `j` at `i` covers all 21 different pairs.
    for (int i = 0; i < 6; ++i)
        for (int j = i; j < 6; ++j) {
            // Every pair gets its own place 10 m further on. The boxes are 1 m wide and 0.9 m
            // apart, so they overlap by 0.1 m from the start.
            x += 10;
            GameObject* a = Box("a", {x, 0, 0}, {1, 1, 1}, sides[i].kind, sides[i].trigger);
            GameObject* b = Box("b", {x + 0.9f, 0, 0}, {1, 1, 1}, sides[j].kind, sides[j].trigger);
            Step(2);
            const char expect = table[i][j];
            const std::string what = std::to_string(i) + "x" + std::to_string(j);
            EXPECT_EQ(Log(a).Count("Hit:"), expect == 'C' ? 1 : 0) << what;
            EXPECT_EQ(Log(b).Count("Hit:"), expect == 'C' ? 1 : 0) << what;
            EXPECT_EQ(Log(a).Count("Enter:"), expect == 'T' ? 1 : 0) << what;
            EXPECT_EQ(Log(b).Count("Enter:"), expect == 'T' ? 1 : 0) << what;
            Object::DestroyImmediate(a);
            Object::DestroyImmediate(b);
        }
}

// A puppet's kinematic bones stand inside walls and inside each other all the time: those
// pairs send nothing, so they must not reach the narrow phase, while a trigger or a dynamic
// body among them still pairs with each of them.
TEST_F(PhysicsTest, PairsThatSendNothingStayOutOfTheNarrowPhase) {
    Physics::SetGravity({0, 0, 0});
    Box("wall", {0, 0, 0}, {2, 2, 2});
    GameObject* bone = GameObject::Create("bone");
    bone->AddComponent<CapsuleCollider>()->SetRadius(0.3f);
    AddBody(bone, BodyKind::Kinematic);
    bone->AddComponent<ContactLog>();
    GameObject* head = Ball("head", {0, 0.8f, 0}, 0.3f, BodyKind::Kinematic);
    // The cache holds the pairs that the broadphase passes on, so filtered pairs must be missing
    // here and not merely be silent later.
    auto pairs = [this] { return world.bullet().getPairCache()->getNumOverlappingPairs(); };
    // Moving the bones a little on every step, 0.2 m in the end, gives the broadphase repeated
    // chances to add the unwanted pairs.
    for (int i = 0; i < 5; ++i) {
        bone->GetComponent<Rigidbody>()->MovePosition({0.05f * i, 0, 0});
        head->GetComponent<Rigidbody>()->MovePosition({0.05f * i, 0.8f, 0});
        Step();
    }
    EXPECT_EQ(pairs(), 0);
    GameObject* zone = Box("zone", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Static, true);
    Step();
    EXPECT_EQ(pairs(), 2); // zone-bone, zone-head; the zone and the wall are both static
    EXPECT_EQ(Log(zone).Count("Enter:"), 2);
    EXPECT_EQ(Log(bone).events, std::vector<std::string>{"Enter:zone"});
    GameObject* ball = Ball("ball", {0.4f, 0.4f, 0}, 0.2f);
    Step();
    EXPECT_EQ(pairs(), 6); // and the ball with the wall, the zone and both bones
    // The three hits are the wall, the bone and the head; the zone is a trigger and is counted
    // separately.
    EXPECT_EQ(Log(ball).Count("Hit:"), 3);
    EXPECT_EQ(Log(ball).Count("Enter:zone"), 1);
    EXPECT_EQ(Log(bone).Count("Hit:ball"), 1);
}

TEST_F(PhysicsTest, KinematicBodyMovedThroughTriggerEntersAndExitsOnce) {
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, BodyKind::Static, true);
    GameObject* mover = Box("mover", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
    for (int i = 0; i < 60; ++i) {
        // The mover runs from x -3 to 2.9. With the zone's faces at -1 and 1 and a half width of
        // 0.25, they overlap between -1.25 and 1.25, so it enters and leaves within the loop.
        mover->GetComponent<Rigidbody>()->MovePosition({-3.0f + i * 0.1f, 0, 0});
        Step();
    }
    EXPECT_EQ(Log(zone).events, (std::vector<std::string>{"Enter:mover", "Exit:mover"}));
    EXPECT_EQ(Log(mover).events, (std::vector<std::string>{"Enter:zone", "Exit:zone"}));
}

TEST_F(PhysicsTest, MessagesReachDisabledBehavioursAndTheBodyRoot) {
    Box("zone", {0, 0, 0}, {2, 2, 2}, BodyKind::Static, true);
    GameObject* root = GameObject::Create("root");
    root->transform().SetPosition({0, 5, 0});
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* rootLog = root->AddComponent<ContactLog>();
    // A disabled behaviour is still expected to get the message.
    rootLog->SetEnabled(false);
    GameObject* child = GameObject::Create("child", &root->transform());
    child->AddComponent<SphereCollider>();
    auto* childLog = child->AddComponent<ContactLog>();
    // The body joins the world 5 m above the zone, so the Enter below comes from moving it.
    Step();
    // The shape belongs to the child and the body to the root, so one overlap has to be told to
    // both objects.
    root->transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(rootLog->events, std::vector<std::string>{"Enter:zone"});
    EXPECT_EQ(childLog->events, std::vector<std::string>{"Enter:zone"});
}

TEST_F(PhysicsTest, NoExitWhenDisabledDeactivatedOrDestroyedAndReEnableEntersAgain) {
    GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, BodyKind::Static, true);
    GameObject* a = Box("a", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
    GameObject* b = Box("b", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
    GameObject* c = Box("c", {-1, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
    Step();
    EXPECT_EQ(Log(zone).Count("Enter:"), 3);
    // Three ways of vanishing while inside the zone: the collider disabled, the object
    // deactivated, the object destroyed. None of them may send an exit.
    a->GetComponent<BoxCollider>()->SetEnabled(false);
    b->SetActive(false);
    Object::Destroy(c);
    Step(3);
    EXPECT_EQ(Log(zone).Count("Exit:"), 0);
    EXPECT_EQ(Log(a).Count("Exit:"), 0);
    a->GetComponent<BoxCollider>()->SetEnabled(true);
    b->SetActive(true);
    Step();
    // Three first entries and two more from `a` and `b`; `c` is gone for good.
    EXPECT_EQ(Log(zone).Count("Enter:"), 5);
    EXPECT_EQ(Log(a).events, (std::vector<std::string>{"Enter:zone", "Enter:zone"}));
    EXPECT_EQ(Log(zone).Count("Exit:"), 0);
}

TEST_F(PhysicsTest, FastSmallBodyDoesNotTunnelThroughAThinBrick) {
    Physics::SetGravity({0, 0, 0});
    // At 0.02 s a step the ball covers 2, 8 and 18 m at a time, far more than the brick's 0.05 m,
    // so checking only the end of a step would miss the brick.
    for (float speed : {100.0f, 400.0f, 900.0f}) {
        GameObject* brick = Box("brick", {0, 0, 5}, {1, 1, 0.05f}, BodyKind::Kinematic, false, 19);
        GameObject* bullet = Ball("bullet", {0, 0, 0}, 0.02f);
        bullet->GetComponent<Rigidbody>()->SetVelocity({0, 0, speed});
        Step(10);
        EXPECT_EQ(Log(brick).Count("Hit:bullet"), 1) << speed;
        EXPECT_EQ(Log(bullet).Count("Hit:brick"), 1) << speed;
        // The hit alone is not enough; the ball must also have stayed on the near side of the
        // brick.
        EXPECT_LT(bullet->transform().position().z, 5.0f) << speed;
        Object::DestroyImmediate(brick);
        Object::DestroyImmediate(bullet);
    }
}

TEST_F(PhysicsTest, BodyMadeTriggerMidFlightPassesThroughWithTriggerMessages) {
    Physics::SetGravity({0, 0, 0});
    GameObject* wall = Box("wall", {0, 0, 5}, {2, 2, 0.5f});
    GameObject* ball = Ball("ball", {0, 0, 0}, 0.2f);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    // The wall's near face is at z 4.75, so the switch to a trigger comes before any touch and no
    // collision is logged.
    Step(10); // 2 m of flight
    ball->GetComponent<SphereCollider>()->SetIsTrigger(true);
    Step(50);
    EXPECT_GT(ball->transform().position().z, 6.0f);
    EXPECT_EQ(Log(ball).events, (std::vector<std::string>{"Enter:wall", "Exit:wall"}));
    EXPECT_EQ(Log(wall).events, (std::vector<std::string>{"Enter:ball", "Exit:ball"}));
}

TEST_F(PhysicsTest, LayerMatrixStopsContacts) {
    Physics::IgnoreLayerCollision(8, 19);
    // Asked with the layers swapped, to show that their order does not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(19, 8));
    Box("ground", {0, -0.5f, 0}, {20, 1, 20}, BodyKind::Static, false, 8);
    GameObject* brick = Box("brick", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Dynamic, false, 19);
    Step(60);
    // The ground reaches down to y -1, so a brick below that has passed right through it.
    EXPECT_LT(brick->transform().position().y, -1.0f);
    EXPECT_EQ(Log(brick).Count("Hit:"), 0);
}

} // namespace engine::test
