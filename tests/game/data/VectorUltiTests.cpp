// The monsters' heading helpers: angles in the ground plane and partial copies of vectors.
#include <gtest/gtest.h>

#include <optional>

#include "game/data/VectorUlti.h"

namespace {

struct AngleCase {
    engine::Vector3 dir;
    float angle;
};

TEST(VectorUlti, AngleOfAGroundDirectionRunsFromXTowardsZWithinOneTurn) {
    const AngleCase cases[] = {
        {{1, 0, 0}, 0},    {{0, 0, 1}, 90}, {{-1, 0, 0}, 180},
        {{0, 0, -1}, 270}, {{5, 3, 5}, 45}, {{1, 0, -1}, 315}, // length and height do not matter
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(VectorUlti::GetAngleFromVector(c.dir), c.angle, 1e-3f);
        // And back: a unit heading in the ground plane.
        const engine::Vector3 v = VectorUlti::GetVectorFromAngle(c.angle);
        engine::Vector3 flat(c.dir.x, 0, c.dir.z);
        flat = flat.normalized();
        EXPECT_NEAR(v.x, flat.x, 1e-5f);
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_NEAR(v.z, flat.z, 1e-5f);
    }
}

TEST(VectorUlti, SetReplacesOnlyTheGivenComponents) {
    const engine::Vector3 v(1, 2, 3);
    const engine::Vector3 y = VectorUlti::Set(v, std::nullopt, 5.0f, std::nullopt);
    EXPECT_EQ(y.x, 1.0f);
    EXPECT_EQ(y.y, 5.0f);
    EXPECT_EQ(y.z, 3.0f);
    const engine::Vector3 xz = VectorUlti::Set(v, 0.0f, std::nullopt, -7.0f);
    EXPECT_EQ(xz.x, 0.0f); // zero is a value, not "none"
    EXPECT_EQ(xz.y, 2.0f);
    EXPECT_EQ(xz.z, -7.0f);

    const engine::Vector2 w = VectorUlti::Set(engine::Vector2(4, 6), std::nullopt, 0.0f);
    EXPECT_EQ(w.x, 4.0f);
    EXPECT_EQ(w.y, 0.0f);
}

TEST(VectorUlti, MoveAddsAndGroundProjectionKeepsXAndZ) {
    const engine::Vector3 m = VectorUlti::Move({1, 2, 3}, {-1, 0.5f, 2});
    EXPECT_EQ(m.x, 0.0f);
    EXPECT_EQ(m.y, 2.5f);
    EXPECT_EQ(m.z, 5.0f);
    const engine::Vector2 g = VectorUlti::ToVectorXZ({7, 8, 9});
    EXPECT_EQ(g.x, 7.0f);
    EXPECT_EQ(g.y, 9.0f);
}

} // namespace
