/*
 * Draws the game's icons in code, each public method painting a fresh Canvas and returning it.
 * Shapes are functions of a pixel position that can be joined, cut, grown and rotated before a
 * canvas fills them with a Paint. Painting runs from back to front: usually a shadow, then an ink
 * outline, then coloured parts and highlights, so moving a call changes what covers what.
 * Coordinates are pixels with y growing downwards. The methods share constant paints and small
 * drawing helpers but keep no state between calls.
 */
#include "tools/content_gen/IconArt.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

using S = Shapes;

const Paint kInk = Paint::Hex(0x3B2F4A);
const Paint kWhite = Paint::Hex(0xFFFFFF);
const Paint kPink = Paint::Hex(0xF7A1B5);

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Blends alpha as well as colour. The factor is not clamped, so callers keep it between 0, which
// gives a, and 1, which gives b.
Paint Mix(Paint a, Paint b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// A soft white gleam on the upper left of a rounded body.
void Gleam(Canvas& c, float x, float y, float rx, float ry) {
    // Rotating about the ellipse's own centre tilts the gleam without moving it.
    c.Fill(S::Rotate(S::Ellipse(x, y, rx, ry), x, y, -30.0f), kWhite.Alpha(0.35f));
}

void Star(Canvas& c, float cx, float cy, float outer, Paint p, float rotation = 0.0f) {
    std::vector<float> pts;
    // Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it, giving
    // five points. Subtracting 90 degrees puts corner 0 at (cx, cy - outer), straight up when
    // rotation is 0.
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : outer * 0.45f;
        const float a = (rotation - 90.0f + 36.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        pts.push_back(cx + r * std::cos(a));
        pts.push_back(cy + r * std::sin(a));
    }
    // Growing by a fixed pixel makes the star slightly larger than outer, which counts for more on
    // small stars than on large ones.
    c.Fill(S::Grow(S::Polygon(pts), 1.0f), p);
}

// Joins two circles with a triangle pointing down. With size 8 the circles have radius 4 and sit
// 3.6 to either side, so they reach 7.6 from the middle, close to the triangle's corners at 7.44;
// the point ends 8.8 below cy.
Shape Heart(float cx, float cy, float size) {
    const float r = size * 0.5f;
    Shape lobes =
        S::Union(S::Circle(cx - r * 0.9f, cy - r * 0.3f, r), S::Circle(cx + r * 0.9f, cy - r * 0.3f, r));
    Shape tip = S::Polygon({cx - size * 0.93f, cy, cx + size * 0.93f, cy, cx, cy + size * 1.1f});
    return S::SmoothUnion(lobes, tip, 2.0f);
}

// Here s is half the height: the corners run from cy - s to cy + s, and the width is also s in
// total.
Shape Bolt(float cx, float cy, float s) {
    return S::Polygon({cx + 0.2f * s, cy - s, cx - 0.5f * s, cy + 0.1f * s, cx - 0.05f * s, cy + 0.1f * s,
                       cx - 0.25f * s, cy + s, cx + 0.5f * s, cy - 0.15f * s, cx + 0.05f * s,
                       cy - 0.15f * s});
}

// The centre given is that of the round part, and the point rises 2.4 radii above it. Drop(44, 84,
// 6) therefore reaches up to about y 69.6, so leave room above when placing one.
Shape Drop(float cx, float cy, float r) {
    return S::SmoothUnion(
        S::Circle(cx, cy, r),
        S::Polygon({cx - r * 0.8f, cy - r * 0.5f, cx + r * 0.8f, cy - r * 0.5f, cx, cy - r * 2.4f}), 2.0f);
}

// Diagonal bands, `period` pixels apart.
Shape Stripes(float period, float width) {
    // Captures by value because the returned shape is used after this call has ended.
    return [=](float x, float y) {
        // fmod keeps the sign of its first operand, so 1000 periods are added to keep the
        // remainder positive for slightly negative coordinates.
        const float t = std::fmod(x + y + 1000.0f * period, period);
        // Negative means inside a band. With period 14 and width 5, a remainder of 7 gives -2.5
        // and a remainder of 0 gives 4.5. Both sizes are measured along a row or column, so a
        // band's true thickness is smaller by the square root of two.
        return std::fabs(t - period * 0.5f) - width * 0.5f;
    };
}

// Pupil and highlight scale with r and are shifted off centre, so the two eyes of a face look the
// same way instead of mirroring each other. The outline stays 2.5 pixels at any size.
void Eye(Canvas& c, float x, float y, float r, Paint iris = kInk) {
    c.Outlined(S::Circle(x, y, r), kWhite, kInk, 2.5f);
    c.Fill(S::Circle(x + r * 0.15f, y + r * 0.1f, r * 0.55f), iris);
    c.Fill(S::Circle(x + r * 0.35f, y - r * 0.2f, r * 0.2f), kWhite);
}

// Most sizes are fractions of r, which lets the same drawing serve as the whole coin icon at
// radius 46 and as the small coin at 17 in Monster.
void CoinAt(Canvas& c, float cx, float cy, float r) {
    const Paint gold = Paint::Hex(0xF6C343);
    c.Outlined(S::Circle(cx, cy, r), gold, Paint::Hex(0xA8691A), r * 0.09f);
    c.Fill(S::Subtract(S::Circle(cx, cy, r * 0.78f), S::Circle(cx, cy, r * 0.66f)), Paint::Hex(0xD99A22));
    Star(c, cx, cy, r * 0.46f, Paint::Hex(0xFFF1B8));
    Gleam(c, cx - r * 0.45f, cy - r * 0.45f, r * 0.22f, r * 0.12f);
}

} // namespace

Canvas IconArt::Coin() {
    Canvas c(kIconSize, kIconSize);
    c.Shadow(S::Circle(64, 62, 46));
    CoinAt(c, 64, 62, 46);
    return c;
}

Canvas IconArt::Key(bool owned) {
    Canvas c(kIconSize, kIconSize);
    // The key is laid out horizontally and then turned as one piece about (64, 64). Details added
    // later, such as the ring on the head, need the same pivot and angle to stay in place; the
    // gleam is placed directly in final coordinates.
    Shape head = S::Subtract(S::Circle(40, 64, 26), S::Circle(40, 64, 11));
    Shape shaft = S::Box(80, 64, 34, 8, 4);
    Shape teeth = S::Union(S::Box(98, 78, 5, 10, 2), S::Box(112, 76, 5, 8, 2));
    Shape key = S::Rotate(S::SmoothUnion(head, S::Union(shaft, teeth), 3.0f), 64, 64, -30.0f);
    if (owned) {
        c.Shadow(key);
        c.Outlined(key, Paint::Hex(0xF6C343), Paint::Hex(0xA8691A), 4.0f);
        c.Fill(S::Rotate(S::Subtract(S::Circle(40, 64, 20), S::Circle(40, 64, 15)), 64, 64, -30.0f),
               Paint::Hex(0xD99A22));
        Gleam(c, 30, 46, 8, 4);
    } else {
        // A key that is not owned keeps the same outline but is grey and partly transparent, with
        // no shadow, ring or gleam.
        c.Outlined(key, Paint::Hex(0xD9D6E3, 0.75f), Paint::Hex(0x9C97AD, 0.9f), 4.0f);
    }
    return c;
}

Canvas IconArt::Weapon(int skin) {
    struct Look {
        uint32_t body, metal, accent;
        int pattern; // 0 plain, 1 stripes, 2 blobs, 3 dots
    };
    static constexpr std::array<Look, 8> looks = {{{0xA0653A, 0x5E6B7A, 0x3D4752, 0},
                                                   {0xEEF3F8, 0x9CC7E8, 0x5A7FA8, 1},
                                                   {0x6E9A45, 0x4E5E3A, 0x3F6B2A, 2},
                                                   {0xF59BC4, 0x9BE3C9, 0xE46FA6, 1},
                                                   {0xF2C14E, 0xC98E1E, 0x7A4E12, 3},
                                                   {0x2E2A4F, 0x39E5F2, 0x1B1836, 1},
                                                   {0xF28A2E, 0x3A2A1E, 0xFFD27A, 3},
                                                   {0x6A4BC4, 0x3A2A7A, 0xFFFFFF, 3}}};
    // Wraps out-of-range numbers instead of failing: skin 8 uses entry 0, and -1 uses entry 7
    // because the unsigned conversion wraps at a multiple of 8.
    const Look& look = looks[static_cast<std::size_t>(skin) % looks.size()];
    const Paint body = Paint::Hex(look.body), metal = Paint::Hex(look.metal),
                accent = Paint::Hex(look.accent);
    Canvas c(kIconSize, kIconSize);
    // The parts are laid out level and each goes through this same turn, so they keep their places
    // relative to one another. A part added without it would sit at the wrong angle.
    auto turn = [](Shape s) { return S::Rotate(std::move(s), 64, 64, -18.0f); };
    Shape stock = turn(S::Grow(S::Polygon({10, 62, 40, 60, 44, 76, 14, 88}), 3.0f));
    Shape frame = turn(S::Box(62, 66, 24, 9, 5));
    Shape barrel = turn(S::Box(100, 63, 22, 4, 2));
    Shape muzzle = turn(S::Box(121, 63, 4, 6, 2));
    Shape scope = turn(S::Capsule(48, 46, 80, 46, 7));
    Shape mount = turn(S::Box(64, 54, 5, 5, 1));
    Shape mag = turn(S::Rotate(S::Box(64, 82, 6, 11, 3), 64, 76, 12.0f));
    Shape all = S::Union(S::Union(S::Union(stock, frame), S::Union(barrel, muzzle)),
                         S::Union(S::Union(scope, mount), mag));
    c.Shadow(all);
    // The joined silhouette is grown by 4 and filled with ink before the parts are painted over
    // it. This leaves an outline around the whole gun but no ink lines where parts meet.
    c.Fill(S::Grow(all, 4.0f), kInk);
    c.Fill(mag, accent);
    c.Fill(barrel, metal);
    c.Fill(muzzle, accent);
    c.Fill(mount, accent);
    c.Fill(stock, body);
    c.Fill(frame, body.Shade(-0.12f));
    Shape woodwork = S::Union(stock, frame);
    switch (look.pattern) {
    case 1:
        // FillInside keeps the pattern within the stock and frame. The bands are not turned, so
        // they keep their diagonal on the canvas, whereas the blobs and dots below turn with the
        // gun.
        c.FillInside(Stripes(14, 5), woodwork, accent.Alpha(0.8f));
        break;
    case 2:
        // Writing the element type on the first entry lets the compiler work out the list's type,
        // so the others can be plain braces.
        for (auto [x, y, r] : {std::array<float, 3>{22, 72, 7}, {38, 66, 5}, {58, 70, 6}, {74, 62, 5}})
            c.FillInside(turn(S::Circle(x, y, r)), woodwork, accent);
        break;
    case 3:
        for (auto [x, y] : {std::array<float, 2>{20, 74}, {34, 68}, {52, 64}, {66, 70}, {80, 63}})
            c.FillInside(turn(S::Circle(x, y, 2.5f)), woodwork, accent);
        break;
    default:
        break;
    }
    // The scope is painted after the pattern, so marks on the frame never run over it.
    c.Fill(scope, metal.Shade(-0.2f));
    c.Fill(turn(S::Circle(80, 46, 4)), Paint::Hex(0x8FE3FF));
    c.Fill(turn(S::Capsule(52, 43, 70, 43, 2)), kWhite.Alpha(0.45f));
    return c;
}

Canvas IconArt::Bullet(int skin) {
    struct Look {
        uint32_t casing, tip;
        int mark; // 0 none, 1 star, 2 bolt, 3 heart, 4 flame, 5 stripes
    };
    static constexpr std::array<Look, 8> looks = {{{0xE0B04A, 0xC8733A, 0},
                                                   {0xC9D3DE, 0x4A8FE0, 1},
                                                   {0xE0524A, 0xF2C14E, 2},
                                                   {0x6CCB6A, 0x2F6B3A, 1},
                                                   {0x9B6BE0, 0xF59BC4, 3},
                                                   {0xBFE9F5, 0xFFFFFF, 5},
                                                   {0x3A3A48, 0xF28A2E, 4},
                                                   {0xFFF6E8, 0xF25C8A, 5}}};
    const Look& look = looks[static_cast<std::size_t>(skin) % looks.size()];
    const Paint casing = Paint::Hex(look.casing), tip = Paint::Hex(look.tip);
    Canvas c(kIconSize, kIconSize);
    auto turn = [](Shape s) { return S::Rotate(std::move(s), 64, 64, 28.0f); };
    Shape shell = turn(S::Box(64, 82, 18, 26, 4));
    // The box cuts the ellipse flat at y 60, while the shell starts at 56. The nose is painted
    // later and covers that overlap, and the dark band centred on y 60 hides the seam.
    Shape nose = turn(S::Intersect(S::Ellipse(64, 58, 18, 40), S::Box(64, 38, 20, 22, 0)));
    Shape rim = turn(S::Box(64, 108, 20, 4, 2));
    Shape all = S::Union(S::Union(shell, nose), rim);
    c.Shadow(all);
    c.Fill(S::Grow(all, 4.0f), kInk);
    c.Fill(shell, casing);
    c.Fill(rim, casing.Shade(-0.25f));
    c.Fill(nose, tip);
    c.Fill(turn(S::Box(64, 60, 18, 2, 1)), casing.Shade(-0.3f));
    const Paint markPaint = look.casing == 0x3A3A48 ? tip : casing.Shade(-0.45f);
    switch (look.mark) {
    case 1:
        // Star paints straight onto the canvas and returns no shape, so it cannot pass through
        // turn. Its position and 28-degree tilt are given directly and need adjusting by hand if
        // the bullet's angle changes.
        Star(c, 73, 84, 10, markPaint.Shade(look.casing == 0xC9D3DE ? 0.0f : 0.2f), 28.0f);
        break;
    case 2:
        c.Fill(turn(Bolt(64, 84, 11)), Paint::Hex(0xFFE066));
        break;
    case 3:
        c.Fill(turn(Heart(64, 82, 8)), Paint::Hex(0xFFFFFF));
        break;
    case 4:
        c.Fill(turn(Drop(64, 90, 7)), tip);
        // A second drop, half the radius and slightly lower, forms the bright core of the flame;
        // painted first, it would be covered.
        c.Fill(turn(Drop(64, 92, 3.5f)), Paint::Hex(0xFFE066));
        break;
    case 5:
        c.FillInside(Stripes(12, 4), shell, tip.Alpha(0.85f));
        break;
    default:
        break;
    }
    // The gloss comes after the mark, so it lies across the mark as well as the metal.
    c.Fill(turn(S::Capsule(54, 44, 54, 100, 3)), kWhite.Alpha(0.35f));
    return c;
}

Canvas IconArt::DestroyGun(const std::string& name) {
    Canvas c(kIconSize, kIconSize);
    // Names are compared exactly, including case. A name that matches none of the three gets the
    // bomber in the last branch, not an error or an empty canvas.
    if (name == "Cannon") {
        Shape barrel = S::Capsule(42, 76, 100, 40, 15);
        Shape mouth = S::Circle(102, 39, 17);
        Shape wheel = S::Circle(50, 88, 24);
        c.Shadow(S::Union(S::Union(barrel, mouth), wheel));
        c.Outlined(S::Union(barrel, mouth), Paint::Hex(0x4A4E5C), kInk);
        c.Fill(S::Circle(102, 39, 9), Paint::Hex(0x22232B));
        c.Fill(S::Capsule(48, 64, 92, 36, 3), kWhite.Alpha(0.3f));
        c.Outlined(wheel, Paint::Hex(0xB0703C), kInk);
        // Each capsule crosses the whole wheel, so four of them, 45 degrees apart, make eight
        // spokes. The hub is drawn afterwards and covers the point where they cross.
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
            c.Fill(S::Capsule(50 - 18 * std::cos(a), 88 - 18 * std::sin(a), 50 + 18 * std::cos(a),
                              88 + 18 * std::sin(a), 2.5f),
                   Paint::Hex(0x7A4A24));
        }
        c.Outlined(S::Circle(50, 88, 6), Paint::Hex(0xF2C14E), kInk, 2.0f);
    } else if (name == "Bazooka") {
        auto turn = [](Shape s) { return S::Rotate(std::move(s), 64, 64, -20.0f); };
        Shape tube = turn(S::Box(64, 62, 50, 11, 8));
        Shape front = turn(S::Box(110, 62, 8, 15, 4));
        Shape back = turn(S::Polygon({6, 46, 20, 52, 20, 72, 6, 78}));
        Shape grip = turn(S::Box(56, 80, 6, 12, 3));
        Shape sight = turn(S::Box(70, 46, 8, 6, 2));
        Shape all = S::Union(S::Union(tube, front), S::Union(S::Union(back, grip), sight));
        c.Shadow(all);
        c.Fill(S::Grow(all, 4.0f), kInk);
        c.Fill(grip, Paint::Hex(0x5A4632));
        c.Fill(sight, Paint::Hex(0x3D4752));
        c.Fill(tube, Paint::Hex(0x7FA34A));
        c.Fill(back, Paint::Hex(0x5E7E36));
        c.Fill(front, Paint::Hex(0x5E7E36));
        c.Fill(turn(S::Box(36, 62, 4, 11, 0)), Paint::Hex(0xE8504A));
        c.Fill(turn(S::Box(86, 62, 4, 11, 0)), Paint::Hex(0xE8504A));
        c.Fill(turn(S::Capsule(24, 56, 100, 56, 2.5f)), kWhite.Alpha(0.35f));
    } else if (name == "Plasma") {
        auto turn = [](Shape s) { return S::Rotate(std::move(s), 64, 64, -15.0f); };
        Shape body = turn(S::Box(54, 66, 36, 14, 10));
        // The grip is first tilted about a point near its own top and then turned with the rest of
        // the gun, so its final angle combines both rotations.
        Shape grip = turn(S::Rotate(S::Box(44, 86, 7, 14, 4), 44, 80, 15.0f));
        Shape emitter = turn(S::Box(94, 66, 8, 10, 3));
        Shape all = S::Union(S::Union(body, grip), emitter);
        c.Shadow(all);
        c.Fill(S::Grow(all, 4.0f), kInk);
        c.Fill(grip, Paint::Hex(0x4A3A7A));
        c.Fill(body, Paint::Hex(0x7B4FD0));
        c.Fill(emitter, Paint::Hex(0x4A3A7A));
        for (float x : {36.0f, 50.0f, 64.0f})
            c.Fill(turn(S::Box(x, 66, 3, 14, 1)), Paint::Hex(0x39E5F2));
        // Circles of radius 21, 16 and 11 are layered with the same low alpha. The middle is
        // covered three times and the rim once, so the glow fades outwards without a gradient.
        for (int i = 3; i >= 1; --i)
            c.Fill(S::Circle(112, 56, 6.0f + 5.0f * static_cast<float>(i)), Paint::Hex(0x39E5F2, 0.18f));
        c.Outlined(S::Circle(112, 56, 9), Paint::Hex(0xD8FBFF), Paint::Hex(0x39E5F2), 3.0f);
        c.Fill(turn(S::Capsule(28, 58, 76, 58, 2.5f)), kWhite.Alpha(0.35f));
    } else { // B52: a bomber seen from above
        auto turn = [](Shape s) { return S::Rotate(std::move(s), 64, 64, 35.0f); };
        Shape fuselage = turn(S::Capsule(64, 14, 64, 110, 11));
        Shape wings = turn(S::Polygon({64, 44, 122, 74, 122, 82, 64, 66, 6, 82, 6, 74}));
        Shape tail = turn(S::Polygon({64, 94, 90, 110, 90, 116, 64, 108, 38, 116, 38, 110}));
        Shape all = S::Union(S::Union(fuselage, wings), tail);
        c.Shadow(all);
        c.Fill(S::Grow(all, 4.0f), kInk);
        c.Fill(wings, Paint::Hex(0x5A6E82));
        c.Fill(tail, Paint::Hex(0x5A6E82));
        c.Fill(fuselage, Paint::Hex(0x8DA3B8));
        c.Fill(turn(S::Ellipse(64, 28, 6, 9)), Paint::Hex(0x8FE3FF));
        for (float x : {34.0f, 94.0f})
            c.Fill(turn(S::Circle(x, 76, 5)), Paint::Hex(0xE8504A));
        c.Fill(turn(S::Capsule(61, 40, 61, 96, 2.5f)), kWhite.Alpha(0.35f));
    }
    return c;
}

Canvas IconArt::Monster(int index) {
    enum Ears { None, Round, Long, Horns, Antenna, Horn };
    // Each value is a separate bit, so a look can combine several with |. A new extra needs the
    // next unused power of two.
    enum Extra : unsigned {
        kBow = 1,
        kJetpack = 2,
        kCoin = 4,
        kWings = 8,
        kHelmet = 16,
        kCyclops = 32,
        kGhost = 64,
        kFangs = 128,
        kPacifier = 256,
        kAngry = 512,
        kGlowEyes = 1024,
        kSpikes = 2048
    };
    struct Look {
        uint32_t body;
        float fur;
        Ears ears;
        unsigned extras;
        float size;
    };
    // The index passed to Monster selects a row by position, so reordering the rows changes which
    // monster each index draws. Size scales the body radius, and fur 0 means a smooth circle.
    static constexpr std::array<Look, 16> looks = {{
        {0xD9A066, 3.0f, Round, 0, 1.0f},                            // Fuzzo
        {0xF28DB2, 2.0f, Round, kBow, 1.08f},                        // Mommy
        {0x3FBFAE, 3.0f, Round, kJetpack, 0.92f},                    // Jetpack
        {0xB5CF4A, 3.0f, Round, kCoin, 0.95f},                       // CoinBag
        {0xFFD6B0, 1.0f, Horn, kWings | kPacifier, 0.8f},            // WingBaby
        {0x6C7FA0, 2.0f, Round, kHelmet, 1.0f},                      // Armor
        {0xC9A8F2, 1.5f, Long, kWings, 0.85f},                       // WingBunny
        {0xF4F1FA, 0.0f, None, kGhost, 1.0f},                        // Ghost
        {0xC8433A, 2.0f, Horns, kAngry | kFangs, 1.12f},             // Titan
        {0xFFD0A8, 1.0f, Horn, kPacifier, 0.82f},                    // Baby
        {0xFFFFFF, 1.5f, Long, 0, 0.9f},                             // Bunny
        {0x3E7BD6, 2.5f, Round, 0, 0.95f},                           // Blue
        {0x6CCB5A, 2.5f, Antenna, 0, 0.88f},                         // Green
        {0xF5963A, 2.5f, Horns, 0, 0.88f},                           // Orange
        {0x9B5BD6, 2.5f, None, kCyclops, 0.9f},                      // Purple
        {0x2B2F5A, 2.0f, Horns, kSpikes | kGlowEyes | kFangs, 1.1f}, // Vasto
    }};
    const Look& look = looks[static_cast<std::size_t>(index) % looks.size()];
    const Paint body = Paint::Hex(look.body);
    const Paint rim = body.Shade(-0.55f);
    // Many features hang from top or scale with r, so they follow the body's size. At size 1.12
    // the radius is 42.56 and top is 29.44, against 38 and 34 at size 1. Offsets written in plain
    // pixels do not scale.
    const float r = 38.0f * look.size;
    const float cx = 64, cy = 72;
    const float top = cy - r;
    Canvas c(kIconSize, kIconSize);

    // Behind the body.
    if (look.extras & kJetpack) {
        for (float s : {-1.0f, 1.0f}) {
            c.Outlined(S::Box(cx + s * 36, cy - 2, 9, 18, 5), Paint::Hex(0x9AA5B4), kInk, 3.0f);
            // A drop points upwards, so the flame's narrow end meets the pack and its round end
            // hangs below. The smaller yellow drop goes on top of the orange one.
            c.Fill(Drop(cx + s * 36, cy + 30, 7), Paint::Hex(0xF28A2E));
            c.Fill(Drop(cx + s * 36, cy + 28, 3.5f), Paint::Hex(0xFFE066));
        }
    }
    if (look.extras & kWings) {
        // The factor s is -1 for the left side and 1 for the right. Multiplying both offset and
        // angle by it mirrors the part; the other paired features work the same way.
        for (float s : {-1.0f, 1.0f})
            c.Outlined(S::Rotate(S::Ellipse(cx + s * 42, cy - 12, 20, 12), cx + s * 42, cy - 12, s * -25.0f),
                       kWhite, kInk, 3.0f);
    }
    if (look.extras & kSpikes) {
        // Five spikes stand 16 pixels apart. The middle one reaches 10 above top, and each step
        // outwards lowers the tip by 6, so the outermost end 2 below top, following the curve of
        // the head.
        for (int i = -2; i <= 2; ++i) {
            const float x = cx + static_cast<float>(i) * 16.0f;
            c.Outlined(S::Polygon({x - 8, top + 14, x + 8, top + 14, x,
                                   top - 10 + std::fabs(static_cast<float>(i)) * 6}),
                       body.Shade(-0.3f), kInk, 3.0f);
        }
    }
    // Ears and horns are painted before the body, which then covers their lower ends and makes
    // them look attached. Moving this switch below the body would leave the joins visible.
    switch (look.ears) {
    case Round:
        for (float s : {-1.0f, 1.0f}) {
            c.Outlined(S::Circle(cx + s * r * 0.72f, top + 8, r * 0.3f), body, rim, 3.5f);
            c.Fill(S::Circle(cx + s * r * 0.72f, top + 8, r * 0.16f), kPink);
        }
        break;
    case Long:
        for (float s : {-1.0f, 1.0f}) {
            c.Outlined(S::Capsule(cx + s * 14, top + 10, cx + s * 22, top - 26, 9), body, rim, 3.5f);
            c.Fill(S::Capsule(cx + s * 14, top + 6, cx + s * 21, top - 22, 4), kPink);
        }
        break;
    case Horns:
        for (float s : {-1.0f, 1.0f})
            c.Outlined(
                S::Grow(S::Polygon({cx + s * 12, top + 12, cx + s * 30, top + 8, cx + s * 30, top - 16}), 2),
                Paint::Hex(0xFFF1D0), kInk, 3.0f);
        break;
    case Antenna:
        c.Fill(S::Capsule(cx, top + 4, cx + 6, top - 18, 3.5f), kInk);
        c.Outlined(S::Circle(cx + 6, top - 20, 6), Paint::Hex(0xFFE066), kInk, 3.0f);
        break;
    case Horn:
        c.Outlined(S::Grow(S::Polygon({cx - 8, top + 8, cx + 8, top + 8, cx, top - 16}), 2),
                   Paint::Hex(0xFFE066), kInk, 3.0f);
        break;
    case None:
        break;
    }

    // The body.
    Shape shape = look.fur > 0 ? S::Fuzzy(cx, cy, r, look.fur, 16) : S::Circle(cx, cy, r);
    // The ghost replaces the round body with a circle joined to a box, then cuts three circles
    // from the lower edge to make a wavy hem. At radius 38 the box ends near y 112.6 and the cuts
    // reach up to 101.
    if (look.extras & kGhost) {
        Shape hem = S::Union(S::Circle(cx - 22, cy + r + 2, 11),
                             S::Union(S::Circle(cx, cy + r + 2, 11), S::Circle(cx + 22, cy + r + 2, 11)));
        shape = S::Subtract(S::Union(S::Circle(cx, cy - 6, r), S::Box(cx, cy + 14, r, r * 0.7f, 4)), hem);
    }
    c.Shadow(shape);
    c.Outlined(shape, body, (look.extras & kGhost) ? Paint::Hex(0x8A7FA8) : rim, 4.0f);
    if (!(look.extras & kGhost))
        c.Fill(S::Ellipse(cx, cy + r * 0.35f, r * 0.6f, r * 0.45f), body.Shade(0.4f));
    Gleam(c, cx - r * 0.5f, cy - r * 0.55f, r * 0.22f, r * 0.12f);
    if (look.extras & kHelmet) {
        // The helmet is the body circle grown by 3 and limited to a band from 6 above top to 26
        // below it. It therefore follows the head's curve, stands slightly proud of it and ends in
        // a straight edge.
        Shape helmet = S::Intersect(S::Grow(S::Circle(cx, cy, r), 3), S::Box(cx, top + 10, r + 6, 16, 0));
        c.Outlined(helmet, Paint::Hex(0xA9B8C8), kInk, 3.0f);
        for (float s : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f})
            c.Fill(S::Circle(cx + s * 13, top + 14, 2.5f), Paint::Hex(0x6C7A8A));
    }

    // The face.
    const float eyeY = cy - r * 0.15f;
    // One style of eye is drawn per monster, and the first match wins: a look with both the
    // cyclops and glowing-eye flags would get the single eye.
    if (look.extras & kCyclops) {
        Eye(c, cx, eyeY, 15);
    } else if (look.extras & kGlowEyes) {
        for (float s : {-1.0f, 1.0f}) {
            c.Fill(S::Circle(cx + s * 15, eyeY, 12), Paint::Hex(0xFFE066, 0.3f));
            c.Fill(S::Rotate(S::Ellipse(cx + s * 15, eyeY, 9, 5), cx + s * 15, eyeY, s * 20.0f),
                   Paint::Hex(0xFFE066));
        }
    } else {
        const Paint iris = (look.extras & kGhost) ? Paint::Hex(0x7B4FD0) : kInk;
        for (float s : {-1.0f, 1.0f})
            Eye(c, cx + s * r * 0.36f, eyeY, r * 0.22f, iris);
    }
    // The inner ends sit 12 above the eye line and the outer ends 18 above it, so the brows slope
    // down towards the middle.
    if (look.extras & kAngry)
        for (float s : {-1.0f, 1.0f})
            c.Fill(S::Capsule(cx + s * 6, eyeY - 12, cx + s * 24, eyeY - 18, 3), kInk);
    // This flag also adds the eyelashes, whose positions follow the spacing of the ordinary pair
    // of eyes.
    if (look.extras & kBow) {
        for (float s : {-1.0f, 1.0f})
            c.Outlined(S::Rotate(S::Ellipse(cx + s * 11, top - 2, 11, 7), cx + s * 11, top - 2, s * 20.0f),
                       Paint::Hex(0xE8405A), kInk, 3.0f);
        c.Outlined(S::Circle(cx, top - 2, 5), Paint::Hex(0xE8405A), kInk, 2.5f);
        for (float s : {-1.0f, 1.0f})
            c.Fill(S::Capsule(cx + s * r * 0.36f + s * 6, eyeY - 8, cx + s * r * 0.36f + s * 11, eyeY - 13,
                              1.5f),
                   kInk);
    }
    const float mouthY = cy + r * 0.32f;
    // The pacifier takes the place of the smile, fangs and cheeks, so a look that combines it with
    // the fangs flag would show no fangs.
    if (look.extras & kPacifier) {
        c.Outlined(S::Circle(cx, mouthY + 4, 8), Paint::Hex(0x8FD3F5), kInk, 2.5f);
        c.Fill(S::Box(cx, mouthY - 2, 10, 3, 2), Paint::Hex(0xF7A1B5));
    } else {
        // Cutting a higher, slightly larger circle out of the first leaves a crescent. In the
        // middle it runs from mouthY + 2 to mouthY + 7, about 5 pixels, before growing by 1.
        Shape smile = S::Subtract(S::Circle(cx, mouthY - 4, 11), S::Circle(cx, mouthY - 10, 12));
        c.Fill(S::Grow(smile, 1), kInk);
        if (look.extras & kFangs)
            for (float s : {-1.0f, 1.0f})
                c.Fill(S::Polygon({cx + s * 3, mouthY + 1, cx + s * 9, mouthY - 1, cx + s * 6, mouthY + 7}),
                       kWhite);
        for (float s : {-1.0f, 1.0f})
            c.Fill(S::Ellipse(cx + s * r * 0.6f, mouthY - 4, 6, 3.5f), kPink.Alpha(0.6f));
    }
    // Painted last, so the coin stays in front of the body and face.
    if (look.extras & kCoin)
        CoinAt(c, cx + 34, cy + 30, 17);
    return c;
}

Canvas IconArt::Emoji(bool happy, int variant) {
    Canvas c(kIconSize, kIconSize);
    // The variant matters just for unhappy faces: 0 is the sad blue one, and any other value gives
    // the worried yellow one.
    const Paint face = happy          ? Paint::Hex(0xFFD54A)
                       : variant == 0 ? Paint::Hex(0x9CC7F0)
                                      : Paint::Hex(0xFFE08A);
    const Shape head = S::Circle(64, 64, 48);
    c.Shadow(head);
    c.Outlined(head, face, face.Shade(-0.55f), 4.0f);
    Gleam(c, 40, 36, 12, 6);
    if (happy) {
        // Two equal circles, one 5 pixels lower, leave a thin arch along the top, which reads as a
        // closed, smiling eye.
        for (float s : {-1.0f, 1.0f})
            c.Fill(S::Subtract(S::Circle(64 + s * 18, 56, 9), S::Circle(64 + s * 18, 61, 9)), kInk);
        Shape smile = S::Subtract(S::Circle(64, 70, 24), S::Circle(64, 58, 27));
        c.Fill(smile, kInk);
        // The tongue is a full circle reaching down to y 106. Clipping it to the smile, which ends
        // at 94, leaves just its upper part showing in the mouth.
        c.FillInside(S::Circle(64, 96, 10), smile, Paint::Hex(0xF2677A));
        for (float s : {-1.0f, 1.0f})
            c.Fill(S::Ellipse(64 + s * 32, 74, 8, 5), kPink.Alpha(0.7f));
        return c;
    }
    for (float s : {-1.0f, 1.0f})
        c.Fill(S::Circle(64 + s * 18, 58, 6), kInk);
    // The frown uses the same two-circle cut, with the removed circle 6 pixels lower, so the
    // remaining arc bends downwards at its ends.
    if (variant == 0) {
        // Downcast: a frown and a tear.
        c.Fill(S::Subtract(S::Circle(64, 100, 20), S::Circle(64, 106, 20)), kInk);
        c.Outlined(Drop(44, 84, 6), Paint::Hex(0x5FB4F5), Paint::Hex(0x2F6FB0), 2.0f);
    } else {
        // Worried: tilted brows, a wobbly mouth, a sweat drop.
        for (float s : {-1.0f, 1.0f})
            c.Fill(S::Capsule(64 + s * 10, 42, 64 + s * 26, 46, 3), kInk);
        // Three strokes share their end points, (58, 84) and (66, 88), so together they read as
        // one continuous wobbly mouth.
        c.Fill(S::Capsule(50, 88, 58, 84, 3), kInk);
        c.Fill(S::Capsule(58, 84, 66, 88, 3), kInk);
        c.Fill(S::Capsule(66, 88, 76, 84, 3), kInk);
        c.Outlined(Drop(96, 44, 6), Paint::Hex(0x8FD3F5), Paint::Hex(0x2F6FB0), 2.0f);
    }
    return c;
}

Canvas IconArt::HouseItem(int item, int level, int levels) {
    Canvas c(kIconSize, kIconSize);
    // Maps the level to a range from 0 to 1. An item with a single level uses 1, which avoids
    // dividing by zero.
    const float t = levels > 1 ? static_cast<float>(level) / static_cast<float>(levels - 1) : 1.0f;
    const Paint plain = Paint::Hex(0xC8BBA8);
    auto tone = [&](uint32_t rich) {
        // Level 0 is fully plain, and the first upgrade jumps at least 45 percent of the way to
        // the rich colour, so the change is easy to see. With four levels, level 1 mixes about 63
        // percent and level 3 reaches the full colour.
        return level == 0 ? plain : Mix(plain, Paint::Hex(rich), 0.45f + 0.55f * t);
    };
    // The two equip items start absent: an empty spot marked with a plus.
    auto emptySpot = [&](const Shape& silhouette) {
        // Subtracting the shape from its grown copy leaves a 3-pixel rim, so the rim and the faint
        // fill do not overlap and darken each other.
        c.Fill(S::Subtract(S::Grow(silhouette, 3), silhouette), Paint::Hex(0xB9B2C8, 0.8f));
        c.Fill(silhouette, Paint::Hex(0xEDE9F5, 0.5f));
        c.Fill(S::Union(S::Box(64, 64, 14, 4, 2), S::Box(64, 64, 4, 14, 2)), Paint::Hex(0x9C97AD));
    };
    // The numbers follow the order of ItemRooms in the room prefab: sofa, lamp, plant, rug,
    // painting, bookshelf. Any number outside 0 to 4 draws the bookshelf.
    switch (item) {
    case 0: { // sofa
        Shape back = S::Box(64, 58, 40, 20, 12);
        Shape seat = S::Box(64, 82, 46, 14, 8);
        Shape arms = S::Union(S::Box(20, 74, 10, 20, 8), S::Box(108, 74, 10, 20, 8));
        Shape legs = S::Union(S::Box(28, 100, 4, 6, 2), S::Box(100, 100, 4, 6, 2));
        Shape all = S::Union(S::Union(back, seat), S::Union(arms, legs));
        c.Shadow(all);
        c.Fill(S::Grow(all, 4), kInk);
        const Paint cloth = tone(0xE8607A);
        // Gold legs and the heart at level 3, and cushions from level 2, use the same thresholds
        // as SofaLevel in the room. Change both together so that the icon shows what the player
        // will get.
        c.Fill(legs, level >= 3 ? Paint::Hex(0xF2C14E) : Paint::Hex(0x7A5A3A));
        c.Fill(back, cloth.Shade(-0.1f));
        c.Fill(seat, cloth);
        c.Fill(arms, cloth.Shade(-0.05f));
        if (level >= 2)
            for (float s : {-1.0f, 1.0f})
                c.Outlined(S::Rotate(S::Box(64 + s * 18, 62, 13, 11, 6), 64 + s * 18, 62, s * 8.0f),
                           Paint::Hex(0xFFE08A), kInk, 3.0f);
        if (level >= 3)
            c.Outlined(Heart(64, 60, 7), Paint::Hex(0xFFFFFF), kInk, 2.5f);
        Gleam(c, 40, 46, 10, 4);
        break;
    }
    case 1: { // lamp
        // The glow is painted before the lamp, so it shows around the shade without washing over
        // it.
        if (level >= 2)
            for (int i = 3; i >= 1; --i)
                c.Fill(S::Circle(64, 40, 18.0f + 8.0f * static_cast<float>(i)), Paint::Hex(0xFFE066, 0.12f));
        Shape shade = S::Grow(S::Polygon({46, 20, 82, 20, 94, 56, 34, 56}), 2);
        Shape pole = S::Box(64, 82, 4, 26, 2);
        Shape base = S::Ellipse(64, 110, 24, 7);
        Shape all = S::Union(S::Union(shade, pole), base);
        c.Shadow(all);
        c.Fill(S::Grow(all, 4), kInk);
        c.Fill(pole, Paint::Hex(0x8A7A6A));
        c.Fill(base, level >= 2 ? Paint::Hex(0xF2C14E) : Paint::Hex(0x8A7A6A));
        c.Fill(shade, tone(0xFFB347));
        if (level >= 1)
            c.FillInside(Stripes(12, 4), shade, kWhite.Alpha(0.35f));
        Gleam(c, 52, 30, 6, 3);
        break;
    }
    case 2: { // plant
        const int leaves = 2 + 2 * level;
        for (int i = 0; i < leaves; ++i) {
            // Fans the leaves from -150 to -30 degrees, which is upwards because y grows down;
            // four leaves get -150, -110, -70 and -30. The leaf count matches PlantLevel and is at
            // least 2, so the divisor is never zero for levels from 0 up.
            const float a = -150.0f + 120.0f * static_cast<float>(i) / static_cast<float>(leaves - 1);
            const float rad = a * 3.14159265f / 180.0f;
            const float len = 20.0f + 6.0f * static_cast<float>(level);
            const float lx = 64 + std::cos(rad) * len, ly = 74 + std::sin(rad) * len;
            c.Outlined(S::Rotate(S::Ellipse(lx, ly, 13, 6), lx, ly, a), tone(0x5CB85C), kInk, 3.0f);
        }
        if (level >= 2)
            for (auto [x, y] : {std::array<float, 2>{40, 44}, {64, 34}, {88, 44}}) {
                c.Outlined(S::Circle(x, y, 7), Paint::Hex(0xF59BC4), kInk, 2.5f);
                c.Fill(S::Circle(x, y, 3), Paint::Hex(0xFFE066));
            }
        // The pot comes after the leaves and flowers, so it hides the inner ends of leaves that
        // reach below its rim.
        Shape pot = S::Grow(S::Polygon({42, 80, 86, 80, 80, 114, 48, 114}), 2);
        c.Shadow(pot);
        c.Outlined(pot, level == 0 ? plain : Paint::Hex(0xC8733A), kInk, 4.0f);
        c.Fill(S::Box(64, 82, 24, 4, 2), level == 0 ? plain.Shade(-0.15f) : Paint::Hex(0xA85A2A));
        break;
    }
    case 3: { // rug
        Shape rug = S::Ellipse(64, 70, 54, 30);
        // The break leaves the switch, not the method, so an empty spot still gets its level
        // stars.
        if (level == 0) {
            emptySpot(rug);
            break;
        }
        c.Shadow(rug, 3);
        c.Outlined(rug, Paint::Hex(0x6A8FE0), kInk, 4.0f);
        c.Fill(S::Subtract(S::Ellipse(64, 70, 44, 22), S::Ellipse(64, 70, 38, 17)), Paint::Hex(0xFFE08A));
        c.Fill(S::Ellipse(64, 70, 18, 8), Paint::Hex(0xF59BC4));
        break;
    }
    case 4: { // painting
        Shape frame = S::Box(64, 62, 46, 38, 5);
        if (level == 0) {
            emptySpot(frame);
            break;
        }
        Shape inner = S::Box(64, 62, 36, 28, 2);
        c.Shadow(frame);
        c.Outlined(frame, Paint::Hex(0xF2C14E), kInk, 4.0f);
        c.Fill(inner, Paint::Hex(0x8FD3F5));
        // The hills are large circles whose tops rise into the picture. Clipping them to the inner
        // box, which ends at y 90, removes the rest that would spill over the frame.
        c.FillInside(S::Circle(50, 100, 40), inner, Paint::Hex(0x6CCB5A));
        c.FillInside(S::Circle(92, 104, 34), inner, Paint::Hex(0x4FA84A));
        c.FillInside(S::Circle(84, 48, 8), inner, Paint::Hex(0xFFE066));
        break;
    }
    default: { // bookshelf
        Shape frame = S::Box(64, 66, 38, 48, 4);
        c.Shadow(frame);
        c.Outlined(frame, tone(0xB0703C), kInk, 4.0f);
        static constexpr std::array<uint32_t, 6> spines = {0xE8607A, 0x5B8DEF, 0xFFD54A,
                                                           0x6CCB5A, 0x9B6BE0, 0xF28A2E};
        for (int shelf = 0; shelf < 3; ++shelf) {
            const float y = 38.0f + 28.0f * static_cast<float>(shelf);
            c.Fill(S::Box(64, y + 12, 32, 2.5f, 1), kInk.Alpha(0.7f));
            // Follows the same progression as the Books texture, except that a full shelf here
            // holds six books instead of nine. The last is centred at x 86, inside the frame's
            // edge at 102.
            const int books = level == 0 ? (shelf == 1 ? 2 : 0) : level == 1 ? 3 + shelf : 6;
            for (int b = 0; b < books; ++b)
                c.Outlined(S::Box(36.0f + 10.0f * static_cast<float>(b), y, 3.5f, 9, 1.5f),
                           Paint::Hex(spines[static_cast<std::size_t>((b + shelf) % 6)]), kInk, 1.5f);
        }
        if (level >= 2)
            c.Outlined(S::Circle(86, 12, 7), Paint::Hex(0x5CB85C), kInk, 2.5f);
        break;
    }
    }
    // Stars along the bottom show the level.
    for (int i = 1; i < levels; ++i) {
        const float x = 64.0f + (static_cast<float>(i) - static_cast<float>(levels) * 0.5f) * 14.0f;
        Star(c, x, 120, 6, i <= level ? Paint::Hex(0xFFC83D) : Paint::Hex(0xD9D6E3));
    }
    return c;
}

Canvas IconArt::Card(int kind) {
    // The canvas is taller than the icons. The card covers y 6 to 150, which leaves room below for
    // the shadow.
    Canvas c(kIconSize, 160);
    const Paint fill = kind == 0 ? Paint::Hex(0xFFF4D6) : Paint::Hex(0xEDE4FF);
    const Paint edge = kind == 0 ? Paint::Hex(0xF2B84B) : Paint::Hex(0x9B7BE8);
    Shape card = S::Box(64, 78, 56, 72, 16);
    c.Shadow(card, 4, 0.18f);
    c.Outlined(card, fill, edge, 5.0f);
    c.Fill(S::Box(64, 40, 46, 26, 12), kWhite.Alpha(0.45f));
    c.Fill(S::Box(64, 134, 46, 9, 6), edge.Alpha(0.35f));
    return c;
}

Canvas IconArt::ScopeLens() {
    Canvas c(kIconSize, kIconSize);
    const float cx = kIconSize * 0.5f, cy = kIconSize * 0.5f, r = kIconSize * 0.5f - 1.0f;
    Shape lens = S::Circle(cx, cy, r);
    // The box reaches 2 pixels past the canvas on each side, so its own edges never show. Cutting
    // out the circle darkens the corners and leaves the view through the lens unpainted.
    c.Fill(S::Subtract(S::Box(cx, cy, cx + 2.0f, cy + 2.0f, 0.0f), lens), Paint::Hex(0x050505));
    // The rim runs from 3 pixels inside the circle to 1 outside it, covering the line where the
    // dark corners meet the opening.
    c.Fill(S::Subtract(S::Circle(cx, cy, r + 1.0f), S::Circle(cx, cy, r - 3.0f)), Paint::Hex(0x1A1A1A));
    const Paint line = Paint::Hex(0x101010, 0.9f);
    c.Fill(S::Box(cx, cy, r, 0.4f, 0.0f), line);
    c.Fill(S::Box(cx, cy, 0.4f, r, 0.0f), line);
    // Heavier posts towards the rim and a dot at the centre.
    for (float sign : {-1.0f, 1.0f}) {
        // Each post is centred at 0.72 of the radius with a half length of 0.28, so it runs from
        // 0.44 of the radius out to the rim and leaves the middle to the thin lines.
        c.Fill(S::Box(cx + sign * r * 0.72f, cy, r * 0.28f, 1.2f, 0.4f), line);
        c.Fill(S::Box(cx, cy + sign * r * 0.72f, 1.2f, r * 0.28f, 0.4f), line);
    }
    c.Fill(S::Circle(cx, cy, 1.2f), Paint::Hex(0xE03A2F));
    return c;
}

Canvas IconArt::Hand() {
    Canvas c(kIconSize, kIconSize);
    Shape palm = S::Box(64, 84, 26, 28, 14);
    Shape finger = S::Capsule(56, 70, 56, 18, 9);
    Shape thumb = S::Capsule(40, 86, 26, 68, 8);
    Shape hand = S::SmoothUnion(S::SmoothUnion(palm, finger, 4.0f), thumb, 4.0f);
    // The curled fingers are joined one after another at x 68, 77 and 86. With radius 7 and a
    // spacing of 9 they overlap, and the small blend keeps shallow grooves between them. Their
    // tops reach y 55, well below the pointing finger's at 9.
    for (int i = 0; i < 3; ++i)
        hand = S::SmoothUnion(hand, S::Capsule(68.0f + 9.0f * i, 74, 68.0f + 9.0f * i, 62, 7), 3.0f);
    c.Shadow(hand);
    c.Outlined(hand, Paint::Hex(0xFFE0C4), Paint::Hex(0x9A5B3B), 4.0f);
    c.Fill(S::Circle(56, 22, 5), kWhite.Alpha(0.6f));
    return c;
}
