/*
 * Checks that a 1080x1920 canvas is fitted into a window at one scale with centred bars, and that
 * window points, measured from the top left, turn into canvas pixels measured from the bottom
 * left.
 */
#include <gtest/gtest.h>

#include "engine/window/Letterbox.h"

namespace engine::test {
namespace {

struct FitCase {
    int w, h;
    int x, y, width, height;
};

TEST(Letterbox, FitsTheCanvasCentredWithBars) {
    const FitCase cases[] = {
        {540, 960, 0, 0, 540, 960},      // exact portrait
        {1280, 1024, 352, 0, 576, 1024}, // landscape: bars left and right
        {540, 1200, 0, 120, 540, 960},   // taller: bars top and bottom
        {1, 1, 0, 0, 1, 1},              // degenerate stays usable
    };
    for (const auto& c : cases) {
        // The smaller scale wins: 1280x1024 gives 1024 / 1920 = 0.533, so the width is 1080 *
        // 0.533 = 576 and each side bar (1280 - 576) / 2 = 352.
        const Letterbox l = Letterbox::Fit(c.w, c.h, 1080, 1920);
        EXPECT_EQ(l.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(l.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(l.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(l.height, c.height) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, WindowPointsMapToCanvasPixelsBottomLeftOrigin) {
    const Letterbox l = Letterbox::Fit(1280, 1024, 1080, 1920);
    const Vector2 bottomLeft = l.WindowToCanvas(352, 1024);
    EXPECT_NEAR(bottomLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(bottomLeft.y, 0.0f, 1e-3f);
    const Vector2 topRight = l.WindowToCanvas(352 + 576, 0);
    EXPECT_NEAR(topRight.x, 1080.0f, 1e-3f);
    EXPECT_NEAR(topRight.y, 1920.0f, 1e-3f);
    const Vector2 centre = l.WindowToCanvas(640, 512);
    EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
    EXPECT_FALSE(l.ContainsWindowPoint(100, 500)); // on the left bar
    EXPECT_TRUE(l.ContainsWindowPoint(640, 500));
    EXPECT_EQ(l.glY(), 0);
    // Centred bars are equal, so the offset from the bottom matches the top one: 1200 - 120 - 960
    // = 120.
    EXPECT_EQ(Letterbox::Fit(540, 1200, 1080, 1920).glY(), 120);
}

} // namespace
} // namespace engine::test
