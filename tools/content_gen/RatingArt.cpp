/*
 * Draws one five-pointed star in two looks and appends each as a PNG with a small JSON sprite that
 * points to it. Write builds the outline once and uses it for both canvases, so the two pictures
 * line up exactly when one replaces the other.
 */
#include "tools/content_gen/RatingArt.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/content_gen/Canvas.h"

namespace {

constexpr int kSize = 128;

Shape StarShape() {
    std::vector<float> pts;
    // Ten corners, 36 degrees apart, alternate between radius 58 and 26: i = 0 gives (64, 10), i =
    // 5 gives (64, 94).
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? 58.0f : 26.0f;
        const float a = (-90.0f + 36.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        pts.push_back(64.0f + r * std::cos(a));
        pts.push_back(68.0f + r * std::sin(a));
    }
    // Rounded points, as the rest of the plush icons.
    return Shapes::Grow(Shapes::Polygon(std::move(pts)), 3.0f);
}

void Add(std::vector<GeneratedFile>& files, const std::string& id, const Canvas& canvas) {
    files.push_back({id + ".png", canvas.EncodePng()});
    nlohmann::ordered_json sprite;
    // The texture is named by the same id as the PNG, without its extension.
    sprite["texture"] = id;
    sprite["rect"] = nlohmann::ordered_json::array({0, 0, canvas.width(), canvas.height()});
    sprite["pixelsPerUnit"] = 100;
    files.push_back({id + ".sprite.json", sprite.dump() + "\n"});
}

} // namespace

void RatingArt::Write(std::vector<GeneratedFile>& files) {
    const Shape star = StarShape();
    Canvas filled(kSize, kSize);
    filled.Shadow(star);
    filled.Outlined(star, Paint::Hex(0xFFC83D), Paint::Hex(0xB9771A), 5.0f);
    filled.Fill(Shapes::Rotate(Shapes::Ellipse(48, 46, 10, 5), 48, 46, -30.0f), Paint::Hex(0xFFFFFF, 0.4f));
    Add(files, "sprites/ui/StarFilled", filled);

    Canvas empty(kSize, kSize);
    empty.Outlined(star, Paint::Hex(0xE4E0EC, 0.9f), Paint::Hex(0x9C97AD), 5.0f);
    Add(files, "sprites/ui/StarEmpty", empty);
}
