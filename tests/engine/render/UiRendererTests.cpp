/*
 * Builds small UI scenes in code, draws them through a recording backend and checks the resulting
 * triangles, draw batches and pointer hits. Most tests follow one path: create graphics under the
 * fixture's canvas, call Frame() to render and collect the triangles, then ask TopAt() for the
 * colour on top at a point. A collected frame is a snapshot, so every change to the scene needs
 * another Frame() before it can be observed. Ordering tests also ask an EventSystem for the same
 * points, so drawing and hit testing must agree. The atlas tests at the end run without the
 * fixture and look after their own log sink and temporary file.
 */
#include "UiDrawFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/NullBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"

namespace engine::test {
namespace {

// Expected colours are written as floats but triangles carry bytes, so both sides are compared as
// bytes.
Color32 C32(const Color& c) {
    return Color32(c);
}

// What is drawn on top at a point is what the pointer hits there: canvases by sorting order,
// children over parents, later siblings over earlier ones, also after reordering.
TEST_F(UiDraw, TopDrawnGraphicIsTheOneTheEventSystemHits) {
    EventSystem events{engine};
    // Every graphic gets its own opaque colour, so the colour found at a point identifies one
    // graphic.
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                             {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    GameObject* back = Make("Back", nullptr, {0, 0}, {600, 600}, colours[0]);
    GameObject* child = Make("Child", back, {-100, 0}, {300, 300}, colours[1]);
    // Spans 0 to 300 on both axes from the canvas centre, while Child spans -250 to 50 by -150 to
    // 150. They share a corner, so that area changes owner when the siblings are reordered.
    GameObject* sibling = Make("Sibling", nullptr, {150, 150}, {300, 300}, colours[2]);
    Make("Nested", child, {0, -100}, {100, 100}, colours[3]);
    // A second canvas in front, and one behind the first.
    GameObject* overObject = GameObject::Create("Over", scene);
    RectTransform::Of(*overObject);
    // The order value has to beat tree position: this canvas is in front with 5, and the one
    // created after it goes behind with -1.
    overObject->AddComponent<Canvas>()->sortingOrder = 5;
    Make("OverImage", overObject, {250, 250}, {200, 200}, colours[4]);
    GameObject* underObject = GameObject::Create("Under", scene);
    RectTransform::Of(*underObject);
    underObject->AddComponent<Canvas>()->sortingOrder = -1;
    // Larger than the 600 by 600 back panel, so a rim of it stays uncovered and the rearmost
    // canvas is tested as well.
    Make("UnderImage", underObject, {0, 0}, {1000, 1000}, colours[5]);

    auto check = [&](const char* when) { ExpectDrawnMatchesHits(events, when); };
    check("as built");
    child->transform().SetAsLastSibling(); // no change: it is its parent's only child
    back->transform().SetAsLastSibling();  // the back panel now covers the sibling
    check("after reordering");
    // Puts Sibling after Back again, which restores the first order. The check then shows that
    // nothing from the intermediate order was kept.
    sibling->GetComponent<RectTransform>()->SetAsLastSibling();
    check("after moving the sibling up again");
}

// What draws and what takes hits follow reparenting between canvases, deactivation and
// re-enabling, and stay the same picture.
TEST_F(UiDraw, DrawAndHitsFollowMovesBetweenCanvasesAndActivation) {
    EventSystem events{engine};
    GameObject* panel = Make("Panel", nullptr, {0, 0}, {600, 600}, Color(1, 0, 0, 1));
    GameObject* badge = Make("Badge", panel, {0, 0}, {200, 200}, Color(0, 1, 0, 1));
    GameObject* overObject = GameObject::Create("Over", scene);
    RectTransform::Of(*overObject);
    overObject->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* strip = Make("Strip", overObject, {0, 0}, {900, 100}, Color(0, 0, 1, 1));
    // The middle of the 1080 by 1920 canvas, in canvas pixels. Panel, badge and strip all cover
    // this point, so the answer depends on order alone.
    const Vector2 centre(540, 960);
    ExpectDrawnMatchesHits(events, "as built");
    EXPECT_EQ(events.RaycastTop(centre), strip);

    // The badge arrives as the last child of its new parent and therefore lies over the strip. It
    // is 200 high against the strip's 100, so it also sticks out by 50 above and below.
    badge->transform().SetParent(&overObject->transform(), false);
    ExpectDrawnMatchesHits(events, "badge moved into the front canvas");
    EXPECT_EQ(events.RaycastTop(centre), badge);
    EXPECT_EQ(TopAt(Frame(), centre), C32(Color(0, 1, 0, 1)));

    badge->GetComponent<RectTransform>()->SetAsFirstSibling();
    ExpectDrawnMatchesHits(events, "badge under the strip");
    EXPECT_EQ(events.RaycastTop(centre), strip);

    // Badge and strip are both under this object now, so both stop drawing and taking hits, and
    // the panel in the rear canvas comes through.
    overObject->SetActive(false);
    ExpectDrawnMatchesHits(events, "front canvas deactivated");
    EXPECT_EQ(events.RaycastTop(centre), panel);
    overObject->SetActive(true);
    // Disables the Image component and leaves its object active, a different route to hiding than
    // the SetActive call above. The badge underneath takes over.
    strip->GetComponent<Image>()->SetEnabled(false);
    ExpectDrawnMatchesHits(events, "strip disabled");
    EXPECT_EQ(events.RaycastTop(centre), badge);
    // The strip must return to its place in the sibling order. An implementation that ordered
    // graphics by when they were enabled would fail here if it put the strip elsewhere.
    strip->GetComponent<Image>()->SetEnabled(true);
    ExpectDrawnMatchesHits(events, "strip back in its place");
    EXPECT_EQ(events.RaycastTop(centre), strip);

    // Destroys badge and strip along with their parent, so neither pointer may be used after this
    // line.
    Object::DestroyImmediate(overObject);
    ExpectDrawnMatchesHits(events, "front canvas destroyed");
    EXPECT_EQ(events.RaycastTop(centre), panel);
}

// One row of the fill table: the settings to apply, and sample points that must be covered or bare
// afterwards.
struct FillCase {
    const char* name;
    FillMethod method;
    // The meaning depends on the method: 0 is left for Horizontal, bottom for Vertical, Radial180
    // and Radial360, and bottom left for Radial90. 1 is right or top for the straight fills, and 2
    // is the top for Radial360.
    int origin;
    // Matters to the radial rows; the straight fills pass true throughout.
    bool clockwise;
    float amount;
    // Either list may be empty, in which case its loop checks nothing: a full fill has no outside
    // points and an empty fill has no inside points.
    std::vector<Vector2> inside, outside; // in the rect's 0..1 space
};

// Fill shapes, sampled inside the image's rect.
TEST_F(UiDraw, FillMethodsCoverTheirPartOfTheRect) {
    // The y axis points up, so a clockwise sweep from the bottom goes left first. At 0.25 it turns
    // 90 degrees and fills the lower left quarter: (0.2, 0.3) is covered and (0.8, 0.3) is not. At
    // 0.75 just the lower right quarter stays bare. Radial90 turns about a corner, so 0.5 is 45
    // degrees: clockwise from the left edge it covers (0.2, 0.8).
    const FillCase cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         0,
         true,
         0.5f,
         {{0.25f, 0.5f}, {0.45f, 0.9f}},
         {{0.55f, 0.5f}, {0.9f, 0.1f}}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         1,
         true,
         0.5f,
         {{0.75f, 0.5f}},
         {{0.25f, 0.5f}}},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.3f, {{0.5f, 0.1f}}, {{0.5f, 0.5f}}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.3f, {{0.5f, 0.9f}}, {{0.5f, 0.5f}}},
        {"radial 360 from the bottom, clockwise",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         {{0.2f, 0.3f}},
         {{0.8f, 0.3f}, {0.2f, 0.7f}, {0.8f, 0.7f}}},
        {"radial 360 from the bottom, counter-clockwise",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         {{0.8f, 0.3f}},
         {{0.2f, 0.3f}, {0.8f, 0.7f}}},
        {"radial 360 from the top, half",
         FillMethod::Radial360,
         2,
         true,
         0.5f,
         {{0.8f, 0.5f}, {0.6f, 0.9f}},
         {{0.2f, 0.5f}, {0.4f, 0.1f}}},
        {"radial 360 three quarters",
         FillMethod::Radial360,
         0,
         true,
         0.75f,
         {{0.2f, 0.3f}, {0.2f, 0.7f}, {0.8f, 0.7f}},
         {{0.8f, 0.3f}}},
        {"radial 90 from the bottom left, clockwise",
         FillMethod::Radial90,
         0,
         true,
         0.5f,
         {{0.2f, 0.8f}},
         {{0.8f, 0.2f}}},
        {"radial 90 from the bottom left, counter-clockwise",
         FillMethod::Radial90,
         0,
         false,
         0.5f,
         {{0.8f, 0.2f}},
         {{0.2f, 0.8f}}},
        {"radial 180 from the bottom, clockwise",
         FillMethod::Radial180,
         0,
         true,
         0.5f,
         {{0.2f, 0.5f}},
         {{0.8f, 0.5f}}},
        {"full radial", FillMethod::Radial360, 3, true, 1.0f, {{0.05f, 0.05f}, {0.95f, 0.95f}}, {}},
        {"empty", FillMethod::Horizontal, 0, true, 0.0f, {}, {{0.5f, 0.5f}, {0.01f, 0.5f}}},
    };
    GameObject* go = Make("Fill", nullptr, {0, 0}, {400, 300}, Color::red());
    Image* image = go->GetComponent<Image>();
    image->type = ImageType::Filled;
    const Rect r = RectOf(go);
    // Maps a point in the 0..1 space to canvas pixels. The 400 by 300 rect centred at (540, 960)
    // starts at (340, 810), so (0.25, 0.5) becomes (440, 960).
    auto at = [&](Vector2 n) { return Vector2(r.x + n.x * r.width, r.y + n.y * r.height); };
    // One image serves all rows, so each pass must set all four fill settings, or a row would
    // inherit values from the row before it.
    for (const FillCase& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        const auto tris = Frame();
        for (const Vector2& n : c.inside)
            EXPECT_TRUE(TopAt(tris, at(n))) << c.name << ": (" << n.x << ", " << n.y << ") should be filled";
        for (const Vector2& n : c.outside)
            EXPECT_FALSE(TopAt(tris, at(n))) << c.name << ": (" << n.x << ", " << n.y << ") should be empty";
    }
    // Only a Filled image cuts: a simple one ignores the amount.
    image->type = ImageType::Simple;
    // The image is still set to fill horizontally from the left, where 0.1 would leave x = 0.9
    // bare. Finding colour there shows that the amount has no effect.
    image->SetFillAmount(0.1f);
    EXPECT_TRUE(TopAt(Frame(), at({0.9f, 0.9f})));
}

// Group alphas multiply down the tree, a group that ignores its parents starts over, and a
// zero alpha draws nothing (while the object still takes hits: that is the event system's).
TEST_F(UiDraw, CanvasGroupAlphaFadesAndHidesChildren) {
    // The colour has alpha 0, so this object contributes its group and no pixels of its own.
    GameObject* outer = Make("Outer", nullptr, {-300, 0}, {300, 300}, Color(1, 1, 1, 0));
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* inner = Make("Inner", outer, {0, 0}, {100, 100}, Color(1, 0, 0, 1));
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* free = Make("Free", nullptr, {300, 0}, {300, 300}, Color(1, 1, 1, 0));
    auto* hidden = free->AddComponent<CanvasGroup>();
    hidden->SetAlpha(0.0f);
    GameObject* gone = Make("Gone", free, {0, 60}, {100, 100}, Color(0, 1, 0, 1));
    GameObject* own = Make("Own", free, {0, -60}, {100, 50}, Color(0, 0, 1, 0.8f));
    // Own sits below Gone without overlapping it, so their centres can be sampled independently.
    own->AddComponent<CanvasGroup>()->ignoreParentGroups = true;

    auto tris = Frame();
    const auto innerTop = TopAt(tris, RectOf(inner).center());
    // The optional is read on the next line, so the test has to stop here if nothing was drawn.
    ASSERT_TRUE(innerTop);
    // 0.5 x 0.5 x 255 = 63.75, which rounds to 64.
    EXPECT_EQ(innerTop->a, 64) << "0.5 x 0.5 of opaque red";
    EXPECT_FALSE(TopAt(tris, RectOf(gone).center())) << "under a group at alpha 0";
    const auto ownTop = TopAt(tris, RectOf(own).center());
    ASSERT_TRUE(ownTop) << "a group that ignores its parents is not hidden by them";
    // 0.8 x 255 = 204: the image's own alpha survives and the parent group's 0 does not enter the
    // product.
    EXPECT_EQ(ownTop->a, 204);
    // The offset of 120 is inside Outer, whose half size is 150, and outside Inner, whose half
    // size is 50. Anything found here would come from Outer itself.
    EXPECT_FALSE(TopAt(tris, RectOf(outer).center() + Vector2(120, 120))) << "alpha-0 colour draws nothing";

    hidden->SetAlpha(1.0f);
    tris = Frame();
    EXPECT_TRUE(TopAt(tris, RectOf(gone).center()));
    // A disabled group no longer fades.
    hidden->SetAlpha(0.0f);
    // The alpha stays at 0, so Gone can reappear only because the disabled group is left out of
    // the product.
    hidden->SetEnabled(false);
    EXPECT_TRUE(TopAt(Frame(), RectOf(gone).center()));
}

// Groups fade what is below them up to the canvas, never from above it, and follow moves and
// enabling; a button's tint goes with the button's own enabled state.
TEST_F(UiDraw, GroupsAndTintsFollowTheHierarchyAndStopAtTheCanvas) {
    GameObject* faded = Make("Faded", nullptr, {-300, 0}, {300, 300}, Color(1, 1, 1, 0));
    auto* group = faded->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    GameObject* badge = Make("Badge", faded, {0, 0}, {100, 100}, Color(1, 0, 0, 1));
    // Renders a new frame and looks the rect up again on each call, so it follows the badge when
    // it moves. The result -1 means nothing was drawn there.
    auto alphaAt = [&](GameObject* go) {
        const auto top = TopAt(Frame(), RectOf(go).center());
        return top ? int(top->a) : -1;
    };
    // 0.5 x 255 = 127.5, which rounds to 128.
    EXPECT_EQ(alphaAt(badge), 128);
    badge->transform().SetParent(&canvasObject->transform(), false);
    EXPECT_EQ(alphaAt(badge), 255) << "moved out from under the group";
    badge->transform().SetParent(&faded->transform(), false);
    EXPECT_EQ(alphaAt(badge), 128);
    group->SetEnabled(false);
    EXPECT_EQ(alphaAt(badge), 255);
    // The group must be active again, because the checks below expect 128 as their baseline.
    group->SetEnabled(true);

    // A group on an object above the canvas does not reach into it.
    GameObject* holder = GameObject::Create("Holder", scene);
    holder->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    // If the walk up the tree went past the canvas, Holder's alpha of 0 would hide the badge and
    // alphaAt would return -1.
    canvasObject->transform().SetParent(&holder->transform(), false);
    EXPECT_EQ(alphaAt(badge), 128);

    auto* button = badge->AddComponent<Button>();
    button->targetGraphic = badge->GetComponent<Image>();
    button->SetInteractable(false);
    // Kept as measured instead of written as a number, so the test does not depend on the button's
    // default colours, provided the disabled tint has an alpha below 1.
    const int tinted = alphaAt(badge);
    EXPECT_NE(tinted, 128) << "the disabled tint's alpha multiplies in";
    // The button remains non-interactable while disabled, so enabling it again must bring back
    // exactly the same tint.
    button->SetEnabled(false);
    EXPECT_EQ(alphaAt(badge), 128) << "a disabled button tints nothing";
    button->SetEnabled(true);
    EXPECT_EQ(alphaAt(badge), tinted);
}

// The button's state tint multiplies into its target graphic.
TEST_F(UiDraw, ButtonTintsItsTargetGraphic) {
    // White is neutral in a multiplication, so the drawn colour equals the tint itself.
    GameObject* go = Make("Play", nullptr, {0, 0}, {200, 100}, Color::white());
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = go->GetComponent<Image>();
    EXPECT_EQ(*TopAt(Frame(), RectOf(go).center()), Color32(255, 255, 255, 255));
    button->SetInteractable(false);
    EXPECT_EQ(*TopAt(Frame(), RectOf(go).center()), C32(button->colors.disabledColor));
}

// The game's strings: glyphs land inside the text's rect, placed by the alignment.
TEST_F(UiDraw, TextLaysChineseGlyphsOutInsideItsRect) {
    ASSERT_TRUE(SharedAtlas().Ready()) << SharedAtlas().error();
    Text* text = MakeText("Level", "关卡 12", {0, 0}, {500, 120}, 60);
    text->color = Color(1, 0.5f, 0, 1);
    const Rect r = RectOf(&text->gameObject());
    for (TextAnchor a : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
        text->alignment = a;
        const auto tris = Frame();
        // Two Chinese characters and two digits make four quads of two triangles each, hence 8.
        ASSERT_EQ(tris.size(), 8u) << "four glyphs with ink (the space has none)";
        // The bounds start inverted, so the first vertex replaces all four values.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const auto& t : tris) {
            // The green channel is 0.5 x 255 = 127.5, which rounds to 128.
            EXPECT_EQ(t.color, Color32(255, 128, 0, 255));
            EXPECT_EQ(t.texture, SharedAtlas().texture().get());
            for (const Vector2& p : {t.a, t.b, t.c}) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
        }
        EXPECT_GE(x0, r.xMin() - 1);
        EXPECT_LE(x1, r.xMax() + 1);
        EXPECT_GE(y0, r.yMin() - 1);
        EXPECT_LE(y1, r.yMax() + 1);
        // Glyphs piled on one spot would still pass the four bounds checks above; this one
        // requires them to be spread out along the line.
        EXPECT_GT(x1 - x0, 120) << "four glyphs of a 60 px font";
        switch (a) {
        case TextAnchor::UpperLeft:
            EXPECT_LT(x0 - r.xMin(), 12);
            // Since y grows upwards, the top gap is measured from yMax. The vertical tolerance is
            // wider because ink does not reach the top of the line's box.
            EXPECT_LT(r.yMax() - y1, 20);
            break;
        case TextAnchor::MiddleCenter:
            EXPECT_NEAR((x0 + x1) / 2, r.center().x, 8);
            EXPECT_NEAR((y0 + y1) / 2, r.center().y, 10);
            break;
        // The loop supplies three anchors, so this branch is LowerRight.
        default:
            EXPECT_LT(r.xMax() - x1, 12);
            EXPECT_LT(y0 - r.yMin(), 20);
            break;
        }
    }
}

// Long text breaks at the rect's width (between words; anywhere in Chinese) and lines that do
// not fit its height are dropped; overflow modes turn both off.
TEST_F(UiDraw, TextWrapsAtTheWidthAndTruncatesAtTheHeight) {
    Text* text = MakeText("Long", "tap to play the next level now", {0, 0}, {260, 400}, 40);
    // Counts text lines from the triangles alone and optionally reports the rightmost x. Both
    // triangles of a glyph's quad touch its top edge, so they yield the same top.
    auto lines = [&](float* maxX = nullptr) {
        std::vector<float> tops;
        float right = -1e9f;
        for (const auto& t : Frame()) {
            const float top = std::max({t.a.y, t.b.y, t.c.y});
            right = std::max({right, t.a.x, t.b.x, t.c.x});
            // Tall and short letters of one line have different tops, so tops less than 25 apart
            // count as the same line. This suits the 40 px font used here and would need changing
            // with the font size.
            if (std::none_of(tops.begin(), tops.end(), [&](float y) { return std::fabs(y - top) < 25; }))
                tops.push_back(top);
        }
        if (maxX)
            *maxX = right;
        return static_cast<int>(tops.size());
    };
    const Rect r = RectOf(&text->gameObject());
    float right = 0;
    EXPECT_GE(lines(&right), 3);
    EXPECT_LE(right, r.xMax() + 1);
    text->text = "完成关卡完成关卡完成关卡完成关卡";
    // Sixteen full-width characters at 40 px need about 640 pixels, and the rect is 260 wide.
    EXPECT_GE(lines(&right), 2) << "Chinese breaks without spaces";
    EXPECT_LE(right, r.xMax() + 1);
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(lines(&right), 1);
    // The single line must really run past the rect; a line that was cut off at the edge would
    // also count as one.
    EXPECT_GT(right, r.xMax());
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    // Ten forced lines in a rect 400 high. At 40 px they would fit only with no extra line
    // spacing, so some must be dropped. The bounds of 6 to 9 leave room for the font's own
    // metrics.
    text->text = "a\nb\nc\nd\ne\nf\ng\nh\ni\nj";
    const int truncated = lines();
    EXPECT_GE(truncated, 6);
    EXPECT_LT(truncated, 10);
    text->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(lines(), 10);
}

// Rich-text colour tags colour their span; unknown tags stay as written; bad UTF-8 shows.
TEST_F(UiDraw, RichTextColoursAndMalformedText) {
    Text* text = MakeText("Rich", "a<color=#FF0000>b</color>c", {0, 0}, {600, 100}, 40);
    auto tris = Frame();
    ASSERT_EQ(tris.size(), 6u);
    std::vector<Color32> seen;
    // Each glyph takes two triangles in a row, so indices 0, 2 and 4 give the colours of a, b and
    // c.
    for (size_t i = 0; i < tris.size(); i += 2)
        seen.push_back(tris[i].color);
    EXPECT_EQ(seen, (std::vector<Color32>{{255, 255, 255, 255}, {255, 0, 0, 255}, {255, 255, 255, 255}}));
    text->text = "<x>";
    EXPECT_EQ(Frame().size(), 6u) << "three glyphs: an unknown tag is text";
    // With rich text off, even a tag with a meaning has to be drawn as its three characters.
    text->richText = false;
    text->text = "<b>";
    EXPECT_EQ(Frame().size(), 6u);
    // C3 announces a two-byte character, but 28 cannot continue one, so C3 becomes a mark and 28
    // is still read as '('. FF is not valid anywhere in UTF-8 and becomes the second mark. That
    // makes five glyphs, or 10 triangles.
    text->text = std::string("ok\xC3\x28\xFF", 5);
    EXPECT_EQ(Frame().size(), 10u) << "o, k, two replacement marks and '('";
}

// Graphics with one texture share a draw, also across others when nothing in between overlaps
// them; overlapping ones keep their order. Untextured images batch with text.
TEST_F(UiDraw, GraphicsWithOneTextureShareADrawWhereOrderAllows) {
    // Rows are 110 apart and 100 high, so they do not touch one another; each label overlaps only
    // its own panel.
    for (int i = 0; i < 6; ++i) {
        Make("Panel" + std::to_string(i), nullptr, {0, static_cast<float>(i) * 110 - 300}, {500, 100});
        MakeText("Label" + std::to_string(i), "收集 " + std::to_string(i),
                 {0, static_cast<float>(i) * 110 - 300}, {500, 100});
    }
    Frame();
    // Six panels and six labels fit in one draw because plain images and glyphs use the same
    // texture.
    EXPECT_EQ(backend.dynamics.size(), 1u);
    EXPECT_EQ(ui.stats().batches, 1);
    EXPECT_EQ(ui.stats().graphics, 12);

    auto a = std::make_shared<Texture>(4, 4), b = std::make_shared<Texture>(4, 4);
    // RawImage refers to its texture by name, so the names have to be registered before the frame
    // that draws them.
    ui.SetNamedTexture("video/a", a);
    ui.SetNamedTexture("video/b", b);
    auto raw = [&](const char* name, Vector2 at) {
        GameObject* go = GameObject::Create(name, &canvasObject->transform());
        RectTransform::Of(*go).sizeDelta = {100, 100};
        go->GetComponent<RectTransform>()->anchoredPosition = at;
        go->AddComponent<RawImage>()->texture = name;
        return go;
    };
    // Stacked on one spot (and on a panel): each keeps its own draw, in order.
    raw("video/a", {0, 0});
    raw("video/b", {0, 0});
    GameObject* last = raw("video/a", {0, 0});
    auto tris = Frame();
    // One draw for all panels and labels, then a, b and a. The second a cannot join the first,
    // because b lies between them on the same spot and would end up on top.
    ASSERT_EQ(backend.dynamics.size(), 4u);
    EXPECT_EQ(backend.dynamics[1].texture, a.get());
    EXPECT_EQ(backend.dynamics[2].texture, b.get());
    EXPECT_EQ(backend.dynamics[3].texture, a.get());
    EXPECT_EQ(tris.back().texture, a.get()) << "the last one stays on top";
    // Side by side, away from everything: the two a's join.
    last->GetComponent<RectTransform>()->anchoredPosition = {400, 800};
    const size_t before = tris.size();
    tris = Frame();
    ASSERT_EQ(backend.dynamics.size(), 3u);
    EXPECT_EQ(backend.dynamics[1].texture, a.get());
    // Two quads of four vertices each: both a images are in this draw.
    EXPECT_EQ(backend.dynamics[1].vertices.size(), 8u);
    EXPECT_EQ(backend.dynamics[2].texture, b.get());
    EXPECT_EQ(tris.size(), before) << "same geometry, fewer draws";
}

// The canvas fills the game viewport: its corners are the viewport's corners, and the view
// the UI draws in is the letterboxed viewport, clearing nothing.
TEST_F(UiDraw, CanvasMapsOntoTheGameViewport) {
    renderer.SetViewport(30, 0, 480, 853);
    // A zero size with the anchors stretched from 0 to 1 makes the image exactly as large as the
    // canvas, so its vertices are the canvas corners.
    GameObject* full = Make("Full", nullptr, {0, 0}, {0, 0});
    auto& rt = *full->GetComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    Frame();
    ASSERT_EQ(backend.dynamics.size(), 1u);
    const RenderView& v = backend.views.back();
    EXPECT_EQ(v.x, 30);
    EXPECT_EQ(v.width, 480);
    EXPECT_EQ(v.height, 853);
    EXPECT_EQ(v.clearFlags, CameraClearFlags::Nothing);
    const auto& d = backend.dynamics[0];
    float lo = 1e9f, hi = -1e9f;
    for (const auto& vert : d.vertices) {
        // The result is used without dividing by w, which holds for a flat projection that leaves
        // w at 1.
        const Vector4 ndc = d.matrix * Vector4(vert.x, vert.y, 0, 1);
        lo = std::min({lo, ndc.x, ndc.y});
        hi = std::max({hi, ndc.x, ndc.y});
    }
    // Clip space runs from -1 to 1, so these limits put the image's extremes on the edges of the
    // viewport.
    EXPECT_NEAR(lo, -1.0f, 1e-4f);
    EXPECT_NEAR(hi, 1.0f, 1e-4f);
    // A canvas that scales with a larger screen keeps the reference layout.
    ui.SetScreenSize({2160, 3840});
    Frame();
    // Vertices are in screen pixels: the screen is twice the reference width, so the right edge
    // moves from 1080 to 2160. This relies on vertex 2 of the quad lying on that edge.
    EXPECT_NEAR(backend.dynamics[0].vertices[2].x, 2160.0f, 0.01f);
}

// Headless, the null backend takes the same batches and draws nothing.
TEST_F(UiDraw, NullBackendRunsTheSameLogic) {
    NullBackend null;
    RenderSubsystem headless(null);
    // The same UI renderer is attached to a second subsystem, and just that subsystem is rendered
    // here.
    headless.AddFeature(&ui);
    Make("A", nullptr, {0, 0}, {100, 100});
    MakeText("B", "免费 0/1", {0, 0}, {300, 100});
    headless.Render();
    EXPECT_EQ(null.counters().dynamicBatches, 1);
    // One quad for the image and five for the text, whose space has no ink: 4 x 6 = 24 vertices.
    EXPECT_EQ(null.counters().dynamicVertices, 4u * (1 + 5));
}

// Without its font the UI still draws its images, says once which file is missing, and
// never draws text.
TEST_F(UiDraw, MissingFontDrawsNoTextAndNamesTheFile) {
    GlyphAtlas broken("/no/such/dir/font.ttc");
    UiRenderer noFont(broken);
    // The fixture's renderer with its working font has to go first, or it would draw the label
    // too.
    renderer.RemoveFeature(&ui);
    renderer.AddFeature(&noFont);
    Make("Panel", nullptr, {0, 0}, {100, 100});
    MakeText("Label", "关卡 12", {0, 200}, {300, 100});
    EXPECT_EQ(Frame().size(), 2u) << "the panel only";
    // A second frame gives the message a chance to repeat; the count below must still be 1.
    Frame();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("/no/such/dir/font.ttc"), std::string::npos) << messages[0];
    EXPECT_FALSE(broken.Ready());
    // noFont is local to this test while the renderer belongs to the fixture, so it must be
    // detached before it goes out of scope.
    renderer.RemoveFeature(&noFont);
}

// A file that opens but holds no font data takes a different path from a file that is not there,
// and its message must say so.
TEST(GlyphAtlas, FileThatIsNotAFontIsRefusedWithItsName) {
    const std::string path = ::testing::TempDir() + "not-a-font.ttf";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("this is no font", f);
    std::fclose(f);
    std::vector<std::string> errors;
    // The sink holds a reference to the local vector and copies each message, as a string_view
    // need not outlive the call.
    Debug::SetSink([&](int, std::string_view m) { errors.emplace_back(m); });
    GlyphAtlas atlas(path);
    EXPECT_FALSE(atlas.Ready());
    // Looking up a glyph in an atlas that failed to load gives null, and the count of 1 below
    // shows that it adds no further message.
    EXPECT_EQ(atlas.Find('A', 20), nullptr);
    // Must happen before the vector is destroyed, or later log messages would write through a
    // dangling reference.
    Debug::SetSink(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos);
    EXPECT_NE(errors[0].find("not a usable font"), std::string::npos) << errors[0];
    std::remove(path.c_str());
}

// A full atlas starts over on the next frame instead of failing for good.
TEST(GlyphAtlas, FullAtlasStartsOverNextFrame) {
    GlyphAtlas small({}, 128);
    ASSERT_TRUE(small.Ready()) << small.error();
    int drawn = 0;
    // 200 consecutive Chinese characters from the start of the main CJK block, far more than this
    // atlas can hold at 40 px.
    for (uint32_t cp = 0x4E00; cp < 0x4E00 + 200; ++cp)
        drawn += small.Find(cp, 40) != nullptr;
    EXPECT_LT(drawn, 200);
    // Some glyphs must have fitted, so the failures come from lack of room and not from an atlas
    // that draws nothing.
    EXPECT_GT(drawn, 3);
    // Running full does not clear the atlas in mid-frame, which would invalidate glyphs already
    // handed out. The reset waits for BeginFrame().
    EXPECT_EQ(small.resets(), 0);
    small.BeginFrame();
    EXPECT_EQ(small.resets(), 1);
    EXPECT_NE(small.Find(0x4E00 + 199, 40), nullptr) << "room again after the reset";
}

} // namespace
} // namespace engine::test
