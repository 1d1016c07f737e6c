/*
 * Draws the shop screen's small pictures with vector shapes and appends each as a PNG plus a JSON
 * sprite naming it. Looks that come in pairs share one function and differ by a flag, so size and
 * outline stay equal and a swap does not shift the picture. Write pairs each canvas with its id.
 */
#include "tools/content_gen/ShopScreenSprites.h"

#include <string>

#include <nlohmann/json.hpp>

#include "tools/content_gen/Canvas.h"

namespace {

const Paint kRim = Paint::Hex(0x2a1f38);

void Add(std::vector<GeneratedFile>& files, const std::string& id, const Canvas& canvas) {
    files.push_back({id + ".png", canvas.EncodePng()});
    nlohmann::json sprite;
    sprite["texture"] = id;
    sprite["rect"] = nlohmann::json::array({0, 0, canvas.width(), canvas.height()});
    sprite["pixelsPerUnit"] = 100;
    files.push_back({id + ".sprite.json", sprite.dump() + "\n"});
}

Canvas Tab(bool selected) {
    Canvas c(128, 40);
    const Shape body = Shapes::Box(64, 20, 60, 16, 12);
    c.Outlined(body, selected ? Paint::Hex(0xffb347) : Paint::Hex(0x5a4d70), kRim, 3);
    if (selected)
        c.Fill(Shapes::Box(64, 11, 50, 3, 2), Paint::Hex(0xffffff, 0.35f));
    return c;
}

Canvas Dot(bool current) {
    Canvas c(32, 32);
    c.Outlined(Shapes::Circle(16, 16, 12), current ? Paint::Hex(0xffd25a) : Paint::Hex(0x6e6482), kRim, 3);
    return c;
}

Canvas Lock() {
    Canvas c(64, 64);
    // Cutting the smaller box out of the larger leaves a hollow arch. The lock's body is painted
    // afterwards and covers the arch's lower end, so this order matters.
    const Shape shackle = Shapes::Subtract(Shapes::Box(32, 24, 14, 16, 14), Shapes::Box(32, 26, 7, 12, 7));
    c.Outlined(shackle, Paint::Hex(0xb9b3c6), kRim, 3);
    c.Outlined(Shapes::Box(32, 42, 20, 15, 5), Paint::Hex(0xf2c14e), kRim, 3);
    c.Fill(Shapes::Capsule(32, 38, 32, 46, 3.5f), kRim);
    return c;
}

Canvas Tick() {
    Canvas c(64, 64);
    c.Outlined(Shapes::Circle(32, 32, 27), Paint::Hex(0x4cc36b), kRim, 3);
    // Both strokes share the point (28, 42), which joins them into one tick without a gap.
    c.Fill(Shapes::Union(Shapes::Capsule(19, 33, 28, 42, 4.5f), Shapes::Capsule(28, 42, 45, 22, 4.5f)),
           Paint::Hex(0xffffff));
    return c;
}

} // namespace

void ShopScreenSprites::Write(std::vector<GeneratedFile>& files) {
    Add(files, "sprites/shop/TabOn", Tab(true));
    Add(files, "sprites/shop/TabOff", Tab(false));
    Add(files, "sprites/shop/DotOn", Dot(true));
    Add(files, "sprites/shop/DotOff", Dot(false));
    Add(files, "sprites/shop/Lock", Lock());
    Add(files, "sprites/shop/Tick", Tick());
}
