#include "tools/content_gen/AppIcon.h"

#include <algorithm>

using S = Shapes;

Canvas AppIcon::Draw(int size) {
    // Laid out on a 256-pixel grid, then every length scaled to the asked size.
    const float u = static_cast<float>(size) / 256.0f;
    const auto at = [u](float v) { return v * u; };
    // Rims thinner than a pixel vanish into the fill at 16 pixels.
    const float rim = std::max(1.0f, at(8.0f));
    Canvas c(size, size);

    const Paint dark = Paint::Hex(0x2A1E3A);
    c.Outlined(S::Box(at(128), at(128), at(112), at(112), at(44)), Paint::Hex(0x9BE3C9), dark, rim);

    const Shape body = S::Fuzzy(at(128), at(146), at(70), at(5), 14);
    const Shape earL = S::Circle(at(78), at(88), at(24));
    const Shape earR = S::Circle(at(178), at(88), at(24));
    const Shape plush = S::Union(body, S::Union(earL, earR));
    c.Shadow(plush, at(8), 0.25f);
    c.Outlined(plush, Paint::Hex(0xF28DB2), dark, rim);
    c.Fill(S::Ellipse(at(128), at(170), at(34), at(24)), Paint::Hex(0xFFD6E6));
    for (float x : {100.0f, 156.0f}) {
        c.Fill(S::Circle(at(x), at(132), at(17)), Paint::Hex(0xFFFFFF));
        c.Fill(S::Circle(at(x + 3), at(134), at(9)), dark);
    }

    // The reticle over it: a ring with four ticks, the sniper's half of the game.
    const Paint red = Paint::Hex(0xE0303A);
    const float line = std::max(1.0f, at(5.0f));
    c.Fill(
        S::Subtract(S::Circle(at(128), at(128), at(96) + line), S::Circle(at(128), at(128), at(96) - line)),
        red);
    for (const auto& [dx, dy] : {std::pair{0.0f, -1.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}}) {
        const float cx = 128 + dx * 90, cy = 128 + dy * 90;
        c.Fill(S::Box(at(cx), at(cy), dx != 0 ? at(22) : line, dy != 0 ? at(22) : line, 0), red);
    }
    return c;
}

void AppIcon::Write(std::vector<GeneratedFile>& files) {
    for (int size : kSizes)
        files.push_back({"icons/plushsniper-" + std::to_string(size) + ".png", Draw(size).EncodePng()});
}
