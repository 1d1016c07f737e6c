// A pet following its owner on a baked navigation mesh: its speed rule, its spot behind the
// owner, and its turning.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "game/enemies/pets/Character.h"
#include "game/enemies/pets/PetController.h"
#include "tests/engine/nav/NavFixture.h"
#include "tests/support/StandInWorld.h"

namespace {

using engine::Vector3;

// The pet starts four units behind its owner on the z axis, and Init then moves it to its
// following spot. Each test begins with that attached pet.
class PetTest : public engine::test::NavTest {
protected:
    PetTest() {
        engine::GameObject* o = engine::GameObject::Create("Owner", scene);
        o->transform().SetPosition({-10, 0, -10});
        owner = o->AddComponent<Character>();
        // Slower than the pet's own 8, so the pet's speed decides until a test raises the owner's.
        owner->speed = 7;
        engine::NavMeshAgent* agent = MakeAgent({-10, 0, -14}, "Pet");
        pet = agent->gameObject().AddComponent<PetController>();
        // The agent has to be set before the first Tick, because Start already works on it.
        pet->navMeshAgent = agent;
        Tick(); // Start: the agent stops moving the pet itself
        pet->Init(owner);
    }
    engine::NavMeshAgent& agent() { return *pet->navMeshAgent; }
    Vector3 PetPos() { return pet->transform().position(); }
    Vector3 OwnerPos() { return owner->transform().position(); }
    // The agent no longer moves the transform, so the two positions are separate and both must be
    // set; moving one alone would leave them apart.
    void PlacePet(const Vector3& at) {
        pet->transform().SetPosition(at);
        agent().Warp(at);
    }

    Character* owner = nullptr;
    PetController* pet = nullptr;
};

TEST_F(PetTest, ItHurriesWhenFarBehindAndSlowsAsItClosesIn) {
    ASSERT_FLOAT_EQ(pet->Speed(), 8) << "the faster of the owner (7) and the pet (8)";
    const struct {
        float distance;
        float speed;
    } cases[] = {{6, 8}, {3, 4}, {1.5f, 2}};
    // The speed falls in proportion to the distance: at 3 of 6 units it is half of 8, at 1.5 units
    // a quarter.
    for (const auto& c : cases) {
        PlacePet(OwnerPos() + Vector3(0, 0, -c.distance));
        Tick();
        EXPECT_NEAR(agent().speed, c.speed, 0.05f) << c.distance << " units away";
    }
    owner->speed = 12;
    // Back at six units, where the pet runs at full speed, so the owner's 12 shows undiminished.
    PlacePet(OwnerPos() + Vector3(0, 0, -6));
    Tick();
    EXPECT_NEAR(agent().speed, 12, 0.05f) << "a faster owner sets the pace";
}

TEST_F(PetTest, AttachingPlacesItOnItsSpotBehindTheOwner) {
    const Vector3 offset = PetPos() - OwnerPos();
    // Height is left out, so the three units are measured along the ground.
    EXPECT_NEAR(engine::Vector3(offset.x, 0, offset.z).magnitude(), 3, 0.05f);
    // A dot product of zero or less means beside or behind the owner; the 0.01 absorbs rounding.
    EXPECT_LE(Vector3::Dot(offset, owner->transform().forward()), 0.01f) << "behind, not ahead";
}

TEST_F(PetTest, AStillOwnersPetKeepsItsSpotForTwoSeconds) {
    const Vector3 spot = pet->offsetLastPosition;
    // 110 frames are about 1.8 s, ending just before the two seconds are up.
    for (int frame = 0; frame < 110; ++frame) {
        Tick();
        ASSERT_EQ(pet->offsetLastPosition, spot) << "frame " << frame;
    }
    // The field holds an offset from the owner, not a world position, so its length is the
    // following distance.
    EXPECT_NEAR(pet->offsetLastPosition.magnitude(), 3, 1e-3f);
}

TEST_F(PetTest, ItKeepsItsDistanceBehindAMovingOwnerAndTurnsTenDegreesAtMost) {
    float worstTurn = 0;
    int behind = 0, frames = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        owner->transform().SetPosition(OwnerPos() + Vector3(0, 0, 3.0f / 60)); // 3 units a second north
        // Taken right before the Tick, so the angle below is the turn of a single frame.
        const engine::Quaternion before = pet->transform().rotation();
        Tick();
        worstTurn = std::max(worstTurn, engine::Quaternion::Angle(before, pet->transform().rotation()));
        // The turn is measured from the first frame on, the distance only after three seconds,
        // when the pet has had time to settle in behind the owner.
        if (frame < 3 * 60)
            continue;
        const Vector3 gap = PetPos() - OwnerPos();
        const float distance = Vector3(gap.x, 0, gap.z).magnitude();
        EXPECT_GT(distance, 1.0f) << "frame " << frame;
        EXPECT_LT(distance, 5.0f) << "frame " << frame;
        // The owner moves towards positive z, so a negative gap means the pet is behind.
        behind += gap.z < 0 ? 1 : 0;
        ++frames;
    }
    EXPECT_EQ(behind, frames) << "the pet stays south of an owner heading north";
    EXPECT_LE(worstTurn, 10.01f);
    // Without this, a pet that does not turn at all would pass the limit above.
    EXPECT_GT(worstTurn, 0.0f);
}

TEST_F(PetTest, WithoutAnOwnerOrWhileALevelLoadsItStaysPut) {
    // Init is not called on this one, so it has no owner to follow.
    engine::NavMeshAgent* loneAgent = MakeAgent({10, 0, 10}, "Stray");
    PetController* stray = loneAgent->gameObject().AddComponent<PetController>();
    stray->navMeshAgent = loneAgent;
    Tick();
    const Vector3 strayAt = stray->transform().position();

    StandInWorld world(&owner->gameObject());
    world.levelLoading = true;
    PlacePet(OwnerPos() + Vector3(0, 0, -6));
    const Vector3 petAt = PetPos();
    // The gap grows from 6 to 11 units, so a pet that was free to move would set off within the
    // second that follows.
    owner->transform().SetPosition(OwnerPos() + Vector3(0, 0, 5));
    Tick(60);
    EXPECT_EQ(stray->transform().position(), strayAt) << "no owner";
    EXPECT_EQ(PetPos(), petAt) << "a level is loading";
    world.levelLoading = false;
    Tick(180);
    EXPECT_LT(Vector3::Distance(PetPos(), OwnerPos()), 5.0f) << "the loading over, it catches up";
}

} // namespace
