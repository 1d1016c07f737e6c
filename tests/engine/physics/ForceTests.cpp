/*
 * Checks how forces, torques and explosions change the velocity of a single body. Gravity is off
 * and the body has mass 2 and usually no collider, so the velocity after one step comes from the
 * push alone and can be compared with a value worked out by hand. A push is queued by the call and
 * takes effect in the next Step, so each test steps before it reads.
 */
#include "PhysicsFixture.h"

#include <cmath>

namespace engine::test {

class ForceTest : public PhysicsTest {
protected:
    // The base constructor runs first, so this overrides any gravity set there.
    ForceTest() { Physics::SetGravity({0, 0, 0}); }
    // A body of mass 2 without colliders: a point mass at `pos`.
    Rigidbody* PointBody(const Vector3& pos) {
        GameObject* go = GameObject::Create("point");
        go->transform().SetPosition(pos);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(2);
        // Without angular drag, the spin read after a step is not damped.
        rb->SetAngularDrag(0);
        return rb;
    }
};

TEST_F(ForceTest, ForceModesChangeVelocityByTheTable) {
    const float h = Time::fixedDeltaTime();
    struct Case {
        ForceMode mode;
        float dv; // for a push of 10 on mass 2
    };
    // Only Force and Acceleration scale with the step length, and only Force and Impulse divide by
    // mass. With a step of 0.02 s the four rows give 0.1, 0.2, 5 and 10.
    const Case cases[] = {{ForceMode::Force, 10 * h / 2},
                          {ForceMode::Acceleration, 10 * h},
                          {ForceMode::Impulse, 10.0f / 2},
                          {ForceMode::VelocityChange, 10}};
    for (const Case& c : cases) {
        Rigidbody* rb = PointBody({0, 0, 0});
        rb->AddForce({10, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.dv, 1e-4f) << static_cast<int>(c.mode);
        // Consumed by that step only.
        Step();
        EXPECT_NEAR(rb->velocity().x, c.dv, 1e-4f) << static_cast<int>(c.mode);
        Object::DestroyImmediate(&rb->gameObject());
    }
}

TEST_F(ForceTest, TorqueVelocityChangeAndKinematicIgnoresForces) {
    Rigidbody* rb = PointBody({0, 0, 0});
    rb->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(rb->angularVelocity().y, 3.0f, 1e-4f);
    Rigidbody* k = PointBody({5, 0, 0});
    k->SetIsKinematic(true);
    k->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    Step();
    // Had the push counted, one step at 100 m/s would have moved the body by 2.
    EXPECT_NEAR(k->transform().position().x, 5.0f, 1e-6f);
}

TEST_F(ForceTest, ExplosionForceMatchesTheReferenceVectors) {
    struct Case {
        const char* what;
        float distance, radius;
        ForceMode mode;
        float dv; // along +X, away from the centre at the origin
    };
    // The push fades linearly to zero at the radius: at distance 2 of 5 it is 10 · (1 - 2/5) = 6,
    // so 3 on mass 2 as an impulse and 6 as a velocity change. Radius 0 means no fading and no
    // limit, so the full 10 / 2 = 5 arrives even at distance 6.
    const Case cases[] = {
        {"impulse inside", 2, 5, ForceMode::Impulse, 3.0f},
        {"impulse outside", 6, 5, ForceMode::Impulse, 0.0f},
        {"impulse radius 0", 6, 0, ForceMode::Impulse, 5.0f},
        {"velocity change inside", 2, 5, ForceMode::VelocityChange, 6.0f},
        {"on the rim", 5, 5, ForceMode::Impulse, 0.0f},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = PointBody({c.distance, 0, 0});
        rb->AddExplosionForce(10, {0, 0, 0}, c.radius, 0, c.mode);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.dv, 1e-4f) << c.what;
        EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-5f) << c.what;
        Object::DestroyImmediate(&rb->gameObject());
    }
}

TEST_F(ForceTest, ExplosionUsesTheNearestColliderPointAndUpwardsModifierLifts) {
    Rigidbody* rb = PointBody({2, 0, 0});
    // The sphere's surface is 0.5 nearer to the centre than the body's position, and the fading is
    // measured from there.
    rb->gameObject().AddComponent<SphereCollider>()->SetRadius(0.5f);
    rb->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::Impulse);
    Step();
    // Nearest point at 1.5: magnitude 10 · (1 - 1.5/5) = 7, on mass 2.
    EXPECT_NEAR(rb->velocity().x, 3.5f, 1e-3f);

    Rigidbody* lifted = PointBody({0, 0, 2});
    lifted->AddExplosionForce(10, {0, 0, 0}, 5, 1, ForceMode::Impulse);
    Step();
    const Vector3 v = lifted->velocity();
    EXPECT_GT(v.y, 0.5f);
    EXPECT_GT(v.z, 0.5f);
    // Same magnitude as without the modifier; only the direction tilts (from (0,-1,0)).
    EXPECT_NEAR(v.magnitude(), 3.0f, 1e-3f);
    // The centre is lowered by the modifier for the direction only: from (0,-1,0) to (0,0,2) is
    // (0,1,2), hence a ratio of 1/2. The distance used for fading is still 2, which keeps the
    // speed at 3.
    EXPECT_NEAR(v.y / v.z, 0.5f, 1e-3f);
}

TEST_F(ForceTest, ForceAtOffsetPointSpinsTheBody) {
    Rigidbody* rb = PointBody({0, 0, 0});
    rb->AddForceAtPosition({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);
    Step();
    // Pushing off centre costs no linear speed: 10 on mass 2 is 5, and the spin comes on top.
    EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-4f);
    EXPECT_LT(rb->angularVelocity().y, -1.0f); // (1,0,0) × (0,0,10) = (0,-10,0)
}

} // namespace engine::test
