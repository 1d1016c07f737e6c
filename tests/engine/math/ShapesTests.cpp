/*
 * Tests the small value types built on vectors and floats: boxes, rays, rectangles and the two
 * colour formats. The cases concentrate on edges, where the types differ: a point on the surface
 * of a Bounds is inside and touching boxes intersect, whereas a Rect leaves out its max edges and
 * touching rectangles do not overlap. For colours they cover clamping, rounding to bytes and the
 * conversion in both directions.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

#include "MathTestUtil.h"

#include <limits>

using engine::Bounds;
using engine::Color;
using engine::Color32;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using mathtest::Near;

namespace {

TEST(Bounds, ClosestPointAndSqrDistance) {
    // The arguments are the centre and the full size, not two corners and not half extents.
    const Bounds box({1, 2, 3}, {2, 4, 6}); // spans x 0..2, y 0..4, z 0..6
    struct Case {
        Vector3 point, closest;
        float sqrDistance;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, 0},   // inside: unchanged
        {{2, 4, 6}, {2, 4, 6}, 0},   // on a corner
        {{5, 2, 3}, {2, 2, 3}, 9},   // beyond one face
        {{-1, -2, 3}, {0, 0, 3}, 5}, // beyond an edge
        {{3, 6, -2}, {2, 4, 0}, 9},  // beyond a corner
    };
    // The point is clamped axis by axis and the squared excesses are summed. In the last case they
    // are 1, 2 and 2, giving 1 + 4 + 4 = 9.
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.closest, box.ClosestPoint(c.point)));
        EXPECT_FLOAT_EQ(c.sqrDistance, box.SqrDistance(c.point));
    }
}

TEST(Bounds, ContainsEncapsulateIntersects) {
    Bounds box(Vector3::zero(), {2, 2, 2});
    EXPECT_TRUE(Near(Vector3(-1, -1, -1), box.min()));
    EXPECT_TRUE(Near(Vector3(2, 2, 2), box.size()));
    EXPECT_TRUE(box.Contains({1, 1, 1}));
    EXPECT_FALSE(box.Contains({1.01f, 0, 0}));

    box.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(Near(Vector3(-1, -1, -1), box.min()));
    EXPECT_TRUE(Near(Vector3(3, 1, 1), box.max()));
    // The added box spans y from -5.5 to -4.5, so the min drops to -5.5.
    box.Encapsulate(Bounds({0, -5, 0}, {1, 1, 1}));
    EXPECT_TRUE(Near(Vector3(-1, -5.5f, -1), box.min()));
    // Expand adds to the full size, so 2 moves each face out by 1 and the max goes from (3, 1, 1)
    // to (4, 2, 2).
    box.Expand(2);
    EXPECT_TRUE(Near(Vector3(4, 2, 2), box.max()));

    const Bounds a(Vector3::zero(), {2, 2, 2});
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2}))); // touching faces
    EXPECT_FALSE(a.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    // A box wholly inside the other counts as intersecting although no faces cross.
    EXPECT_TRUE(a.Intersects(Bounds({0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f})));
}

TEST(Ray, DirectionStaysNormalised) {
    // The direction of length 5 is stored as a unit vector, so GetPoint(2) moves 2 units and not
    // 10. SetDirection has to keep this rule as well.
    Ray ray({1, 0, 0}, {0, 0, 5});
    EXPECT_TRUE(Near(Vector3::forward(), ray.direction()));
    EXPECT_TRUE(Near(Vector3(1, 0, 2), ray.GetPoint(2)));
    ray.SetDirection({0, -3, 0});
    EXPECT_TRUE(Near(Vector3(1, -4, 0), ray.GetPoint(4)));
}

TEST(Rect, ContainsIsHalfOpenAndOverlapsNeedsArea) {
    const Rect r(0, 0, 10, 5);
    EXPECT_TRUE(Near(Vector3(5, 2.5f, 0), r.center()));
    EXPECT_TRUE(r.Contains(Vector2(0, 0)));
    // With the max edges excluded, a point on the border between two adjacent rectangles belongs
    // to just one of them.
    EXPECT_FALSE(r.Contains(Vector2(10, 2)));
    EXPECT_FALSE(r.Contains(Vector2(5, 5)));
    // The Vector3 form ignores z.
    EXPECT_TRUE(r.Contains(Vector3(9.99f, 4.99f, 100)));
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));

    // A negative size only counts when asked for.
    const Rect inverted(10, 5, -10, -5);
    // Taken literally, the width of -10 asks for x >= 10 and x < 0, which nothing satisfies;
    // passing true puts the edges in order first.
    EXPECT_FALSE(inverted.Contains(Vector2(5, 2)));
    EXPECT_TRUE(inverted.Contains(Vector2(5, 2), true));
    EXPECT_FALSE(r.Overlaps(inverted));
    EXPECT_TRUE(r.Overlaps(inverted, true));

    Rect edges = Rect::MinMaxRect(1, 2, 4, 6);
    EXPECT_EQ(Rect(1, 2, 3, 4), edges);
    // Moving the left edge keeps the right edge at 4, so the width grows from 3 to 4.
    edges.SetXMin(0);
    EXPECT_EQ(4.0f, edges.xMax());
    EXPECT_EQ(4.0f, edges.width);
}

TEST(Color, LerpConstantsAndGrayscale) {
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1), Color::Lerp(Color::black(), Color::white(), 0.5f));
    EXPECT_EQ(Color::white(), Color::Lerp(Color::black(), Color::white(), 3));
    // Channels of a Color may exceed 1; alpha stays at 1 because both ends have it.
    EXPECT_EQ(Color(2, 2, 2, 1), Color::LerpUnclamped(Color::black(), Color::white(), 2));
    EXPECT_EQ(Color::gray(), Color::grey());
    EXPECT_EQ(0.0f, Color::clear().a);
    EXPECT_EQ(1.0f, Color(0.1f, 0.2f, 0.3f).a);
    EXPECT_NEAR(1.0f, Color::white().grayscale(), 1e-6f);
    // Red contributes 0.299 to the grey value, and the three channel weights sum to 1 so that
    // white stays 1.
    EXPECT_NEAR(0.299f, Color::red().grayscale(), 1e-6f);
    EXPECT_EQ(Color(0.5f, 0, 0, 0.5f), Color::red() * Color(0.5f, 1, 1, 0.5f));
    // Dividing by a number scales alpha along with the colour channels.
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 0.5f), Color::white() / 2.0f);
}

TEST(Color32, ConversionClampsAndRounds) {
    const Color32 c = Color(1.5f, -0.2f, 0.5f, 128.0f / 255.0f);
    EXPECT_EQ(Color32(255, 0, 128, 128), c);
    // 0.5 * 255 = 127.5 rounds to even.
    EXPECT_EQ(128, Color32(Color(0.5f, 0, 0, 0)).r);
    // Casting NaN to an integer is undefined in C++, so it must be turned into 0 before the cast.
    EXPECT_EQ(0, Color32(Color(std::numeric_limits<float>::quiet_NaN(), 0, 0, 0)).r);
    const Color back = Color32(255, 0, 51, 255);
    // 51 / 255 is 0.2.
    EXPECT_EQ(Color(1, 0, 0.2f, 1), back);
    EXPECT_EQ(Color32(100, 50, 0, 255),
              Color32::Lerp(Color32(200, 100, 0, 255), Color32(0, 0, 0, 255), 0.5f));
    // t is clamped to 1. Without that, red would be 200 - 4 * 200 = -600, which does not fit in a
    // byte.
    EXPECT_EQ(Color32(0, 0, 0, 255), Color32::Lerp(Color32(200, 100, 0, 255), Color32(0, 0, 0, 255), 4.0f));
}

} // namespace
