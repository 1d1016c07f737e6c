/*
 * Checks how anchors, pivot, position and size turn into rects, and how a canvas maps the screen
 * onto its reference pixels. The tests write layout fields directly and then query, with no
 * notification in between, so a query has to notice changed inputs by itself, including those of a
 * parent. Results are cached, and a recompute counter shows that unchanged inputs cost nothing.
 * Coordinates are canvas pixels with the origin at the bottom left and y pointing up.
 */
#include <array>

#include "UiFixture.h"

namespace engine::test {
namespace {

// Compares with a tolerance of a thousandth of a pixel, because scaled and anchored edges go
// through float arithmetic and need not come out exact.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// One row of layout inputs with the world rect they must give, written as left, bottom, width,
// height.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect world;
};

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsPivotPositionAndSizeGiveTheRectOnTheCanvas) {
    // The size is the anchor span plus sizeDelta; the pivot point is the pivot's place within the
    // anchor span plus anchoredPosition. For "top bar" the span is 1080 x 0, so the size is 1080 x
    // 100. The pivot point is (540, 1920 - 50), and the rect starts at x = 540 - 0.5 * 1080 = 0
    // and y = 1870 - 100 = 1770.
    const LayoutCase cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        {"bottom-left point", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right point, pivot in the corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {200, 100},
         {870, 1810, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1060, 1880}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {0, 100}, {0, 1770, 1080, 100}},
        {"middle half, pivot bottom-left",
         {0.25f, 0.25f},
         {0.75f, 0.75f},
         {0, 0},
         {5, 5},
         {0, 0},
         {275, 485, 540, 960}},
    };
    // One object serves every row, so the loop must assign all five inputs or a row would inherit
    // values from the one before. It also makes each row after the first a test of the cache
    // noticing the change.
    GameObject* go = Make("Box", nullptr, {}, {}, false);
    auto* rt = go->GetComponent<RectTransform>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        ExpectRect(rt->worldRect(), c.world);
        // The local rect has the pivot at its origin.
        ExpectRect(rt->rect(), Rect(-c.pivot.x * c.world.width, -c.pivot.y * c.world.height, c.world.width,
                                    c.world.height));
    }
}

TEST_F(LayoutTest, NestedRectsFollowTheirParentAndCornersRunClockwiseFromBottomLeft) {
    GameObject* panel = Make("Panel", nullptr, {}, {}, false);
    auto* p = panel->GetComponent<RectTransform>();
    p->anchorMin = {0, 0};
    p->anchorMax = {1, 1};
    p->sizeDelta = {-20, -40};
    GameObject* badge = Make("Badge", panel, {}, {10, 10}, false);
    auto* b = badge->GetComponent<RectTransform>();
    b->anchorMin = b->anchorMax = {1, 0};
    b->pivot = {1, 0};
    // The panel covers x 10 to 1070 and y 20 to 1900. Anchor and pivot both name the bottom-right
    // corner, so the badge ends at x = 1070 and starts at 1060.
    ExpectRect(b->worldRect(), {1060, 20, 10, 10});

    // The order is bottom-left, top-left, top-right, bottom-right. Code that indexes the corners
    // depends on it.
    std::array<Vector3, 4> corners;
    b->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], Vector3(1060, 20, 0));
    EXPECT_EQ(corners[1], Vector3(1060, 30, 0));
    EXPECT_EQ(corners[2], Vector3(1070, 30, 0));
    EXPECT_EQ(corners[3], Vector3(1070, 20, 0));

    // Moving the parent moves the child on its next query.
    p->anchoredPosition = {100, 0};
    ExpectRect(b->worldRect(), {1160, 20, 10, 10});
}

TEST_F(LayoutTest, ANestedCanvasLaysOutInsideItsParentAndARootOneCoversTheScreen) {
    GameObject* panel = Make("Panel", nullptr, {0, 0}, {400, 400}, false);
    GameObject* inner = Make("Inner", panel, {0, 0}, {0, 0}, false);
    inner->AddComponent<Canvas>();
    auto* rt = inner->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // The inner canvas is stretched over a 400 x 400 panel centred on (540, 960), so it starts at
    // (340, 760). Being a Canvas does not make it screen-sized; only a canvas without another one
    // above it is.
    ExpectRect(rt->worldRect(), {340, 760, 400, 400});
    EXPECT_EQ(rt->rootCanvas(), canvas);
    auto* root = canvasObject->GetComponent<RectTransform>();
    root->sizeDelta = {5, 5}; // ignored: the root canvas is the screen
    ExpectRect(root->worldRect(), {0, 0, 1080, 1920});
    ExpectRect(root->rect(), {-540, -960, 1080, 1920});
}

TEST_F(LayoutTest, RectsAreRecomputedOnlyWhenAnInputChanged) {
    GameObject* panel = Make("Panel", nullptr, {}, {400, 400}, false);
    GameObject* child = Make("Child", panel, {10, 0}, {50, 50}, false);
    auto* p = panel->GetComponent<RectTransform>();
    auto* c = child->GetComponent<RectTransform>();
    // The first query fills the caches of child and parent, so the counters read next are a
    // baseline for work that should not be repeated.
    c->worldRect();
    const int before = c->recomputeCount();
    const int parentBefore = p->recomputeCount();
    for (int i = 0; i < 5; ++i)
        c->worldRect();
    // A tap runs two frames and a hit test over the tree, which queries rects as well. None of
    // that may count as a changed input.
    Tap({0, 0});
    EXPECT_EQ(c->recomputeCount(), before);
    EXPECT_EQ(p->recomputeCount(), parentBefore);

    p->sizeDelta = {500, 400}; // a parent change reaches the child
    c->worldRect();
    // Exactly one more: the child has to notice the parent's new size, although its own fields are
    // unchanged and its resulting rect is the same as before.
    EXPECT_EQ(c->recomputeCount(), before + 1);
    c->anchoredPosition = {20, 0};
    ExpectRect(c->worldRect(), {540 + 20 - 25, 960 - 25, 50, 50});
    EXPECT_EQ(c->recomputeCount(), before + 2);
}

TEST_F(LayoutTest, CanvasScalesTheScreenOntoReferencePixels) {
    // With match 0 the scale is screen width / 1080, with match 1 it is screen height / 1920, and
    // the canvas size is the screen divided by that scale. For a 1080 x 1080 screen matched by
    // height: 1080 / 1920 = 0.5625, and 1080 / 0.5625 = 1920 on both axes.
    struct Case {
        Vector2 screen;
        float match;
        float scale;
        Vector2 size;
    } cases[] = {
        {{540, 960}, 0.0f, 0.5f, {1080, 1920}}, // the default window: same aspect, half size
        {{540, 960}, 1.0f, 0.5f, {1080, 1920}},
        {{1080, 1080}, 0.0f, 1.0f, {1080, 1080}},    // width matched: the height shrinks
        {{1080, 1080}, 1.0f, 0.5625f, {1920, 1920}}, // height matched: the width grows
        {{0, 0}, 0.0f, 1.0f, {0, 0}},                // a minimised window must not divide by zero
    };
    for (const auto& c : cases) {
        canvas->SetScreenSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->size().x, c.size.x, 1e-2f);
        EXPECT_NEAR(canvas->size().y, c.size.y, 1e-2f);
    }
    canvas->matchWidthOrHeight = 0.0f;
    // Only the event system is told the new size here. The canvas still holds the 0 x 0 of the
    // last row until a tap passes the size on.
    events.SetScreenSize({540, 960});
    GameObject* box = Make("Box", nullptr, {0, 0}, {100, 100});
    auto* rt = box->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    Tap({1050, 1890}); // the event system hands its screen size to the canvas
    EXPECT_EQ(canvas->screenSize(), Vector2(540, 960));
    // Pinned to the top-right corner, the box ends at (1080, 1920) in reference pixels although
    // the screen is 540 x 960. The pointer positions used here are reference pixels too, which is
    // why 1050 can lie beyond the screen width.
    ExpectRect(rt->worldRect(), {980, 1820, 100, 100});
    EXPECT_EQ(canvas->ScreenToCanvasPoint({270, 480}), Vector2(540, 960));
    EXPECT_EQ(events.RaycastTop({1050, 1890}), box);
}

// A world-space canvas is its own sizeDelta around its pivot, whatever the screen; children lay
// out inside it. It never takes a touch, and the overlay under the same spot still does.
TEST_F(LayoutTest, WorldSpaceCanvasIsItsOwnRectAndTakesNoTouches) {
    GameObject* below = Make("Below", nullptr, {0, 0}, {1080, 1920});
    GameObject* worldGo = GameObject::Create("HealthBar");
    auto& rt = RectTransform::Of(*worldGo);
    rt.sizeDelta = {200, 40};
    rt.pivot = {0.5f, 0};
    rt.anchoredPosition = {300, 300}; // the transform places the canvas, not this
    auto* world = worldGo->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    // Screen size and match are set to values that would halve an overlay canvas, to show that a
    // world-space one keeps scale 1.
    world->SetScreenSize({540, 960});
    world->matchWidthOrHeight = 1.0f;
    EXPECT_EQ(world->scaleFactor(), 1.0f);
    // The pivot sits at the origin: x starts at -0.5 * 200 = -100, and y starts at 0 because the
    // pivot is on the bottom edge.
    ExpectRect(rt.worldRect(), {-100, 0, 200, 40});
    ExpectRect(rt.rect(), {-100, 0, 200, 40});
    EXPECT_EQ(rt.worldPivot(), Vector2(0, 0));
    GameObject* fill = Make("Fill", worldGo, {0, 0}, {0, 0});
    auto* fr = fill->GetComponent<RectTransform>();
    fr->anchorMin = {0, 0};
    fr->anchorMax = {0.5f, 1};
    ExpectRect(fr->worldRect(), {-100, 0, 100, 40});
    EXPECT_EQ(fr->rootCanvas(), world);
    // The canvas sits at the canvas-pixel origin, under the overlay's bottom-left corner.
    Make("Cover", worldGo, {0, 0}, {4000, 4000});
    EXPECT_EQ(events.RaycastTop({10, 10}), below);
    // This point is outside the overlay but inside both Fill and Cover, so a hit here could only
    // come from the world-space canvas.
    EXPECT_EQ(events.RaycastTop({-50, 20}), nullptr);
    // The collector sorts root canvases by render mode into two lists. Hit testing and drawing
    // order concern the overlay list, so a world-space canvas must not appear there.
    std::vector<Canvas*> overlay, inWorld;
    Canvas::CollectRootCanvases(engine.scenes(), {1080, 1920}, overlay, &inWorld);
    EXPECT_EQ(overlay, std::vector<Canvas*>{canvas});
    EXPECT_EQ(inWorld, std::vector<Canvas*>{world});

    // Broken sizes collapse the canvas instead of spreading NaN through its children.
    const Vector2 broken[] = {{NAN, 40}, {-5, 40}, {INFINITY, 40}};
    for (const Vector2& size : broken) {
        rt.sizeDelta = size;
        // Only the broken axis becomes 0; the valid height of 40 is kept.
        EXPECT_EQ(world->size(), Vector2(0, 40));
        EXPECT_TRUE(fr->worldRect().min().IsFinite());
    }
}

} // namespace
} // namespace engine::test
