/*
 * Turns constant tables and small drawing routines into the mesh, prefab, texture, material and
 * sky files that level scenes point to. Write is where the files come out: it appends a path and
 * its content to the caller's list. The parts are tied together by plain strings: Piece names a
 * material, a Mat row names a texture id, and Write spells the matching paths, so a rename has to
 * be made at both ends. The colour lists and Skies hand the same names to callers. Sizes, seeds
 * and colours are constants, so a repeated run gives the same content.
 */
#include "tools/content_gen/LevelPalette.h"

#include <array>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "tools/content_gen/Canvas.h"
#include "tools/content_gen/JsonLayout.h"
#include "tools/content_gen/SeededRandom.h"

namespace {

using Json = nlohmann::ordered_json;
using S = Shapes;

constexpr const char* kHeader =
    "// Written by tools/content_gen: change the generator and regenerate, not this file.\n";

// The buffer holds exactly a hash sign, six digits and the terminating zero; the mask drops
// anything above 24 bits, so the text is never cut. 0x2A1A52 becomes #2A1A52.
std::string Hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFFu);
    return text;
}

// Covers the whole canvas and one pixel beyond: for 64 the centre is 32 and the half extent 33, so
// the box runs from -1 to 65 and the border pixels lie fully inside it.
Shape Everything(int size) {
    const float h = static_cast<float>(size) / 2.0f;
    return S::Box(h, h, h + 1, h + 1, 0);
}

// Light bricks on darker mortar, four courses, every other course shifted by half a brick;
// rounded corners for the soft-toy look. Tinted by the material colour.
Canvas Bricks() {
    constexpr int kSize = 64;
    Canvas c(kSize, kSize);
    c.Fill(Everything(kSize), Paint::Hex(0xC9C0B6));
    const float brickW = 32, brickH = 16;
    for (int row = 0; row < 4; ++row) {
        const float shift = row % 2 ? brickW / 2 : 0;
        // Columns start one early and end one late so the shifted rows reach both sides. In row 1
        // the shift is 16, so column -1 is centred on x = 0 and column 1 on x = 64; each shows one
        // half of a brick, and the outlines join up when the texture repeats.
        for (int col = -1; col <= 2; ++col) {
            const float cx = shift + brickW * static_cast<float>(col) + brickW / 2;
            const float cy = brickH * static_cast<float>(row) + brickH / 2;
            const Paint face =
                Paint::Hex(0xF7F3EE).Shade(-0.04f * static_cast<float>((row * 3 + col + 4) % 3));
            c.Fill(S::Box(cx, cy, brickW / 2 - 1.5f, brickH / 2 - 1.5f, 4), face);
            c.Fill(S::Box(cx - 2, cy - 3, brickW / 2 - 7, 1.2f, 1.2f), Paint::Hex(0xFFFFFF, 0.55f));
        }
    }
    return c;
}

// Soft tufts on a light ground: grass when tinted green, sand specks when tinted yellow.
Canvas Specks(uint64_t seed, int count, float radius, uint32_t dot) {
    constexpr int kSize = 64;
    Canvas c(kSize, kSize);
    c.Fill(Everything(kSize), Paint::Hex(0xF2F2F2));
    SeededRandom rng(seed);
    for (int i = 0; i < count; ++i) {
        // Centres keep 4 pixels from the border and the radius grows to at most 1.1 times the
        // argument, 2.86 for the grass, so no dot is cut at the tile edge. An argument above about
        // 3.6 would break that.
        const float x = static_cast<float>(rng.Int(4, kSize - 4));
        const float y = static_cast<float>(rng.Int(4, kSize - 4));
        const float r = radius * static_cast<float>(rng.Int(6, 11)) / 10.0f;
        c.Fill(S::Ellipse(x, y, r, r * 0.7f), Paint::Hex(dot, 0.8f));
    }
    return c;
}

// Two grey squares on the diagonal, 0 to 32 and 32 to 64 on both axes, leave the other two
// quarters white; repeating the tile continues the board without a double square at the seam.
Canvas Checker() {
    constexpr int kSize = 64;
    Canvas c(kSize, kSize);
    c.Fill(Everything(kSize), Paint::Hex(0xFFFFFF));
    c.Fill(S::Box(16, 16, 16, 16, 0), Paint::Hex(0xD9D9D9));
    c.Fill(S::Box(48, 48, 16, 16, 0), Paint::Hex(0xD9D9D9));
    c.Fill(S::Circle(16, 16, 4), Paint::Hex(0xFFFFFF, 0.6f));
    c.Fill(S::Circle(48, 48, 4), Paint::Hex(0xFFFFFF, 0.6f));
    return c;
}

Canvas Stripes() {
    constexpr int kSize = 64;
    Canvas c(kSize, kSize);
    c.Fill(Everything(kSize), Paint::Hex(0xFFFFFF));
    // Step 2 visits i = 0 and i = 2, giving coloured bands from 0 to 16 and from 32 to 48 with
    // equal white gaps. The half height of 33 runs past both ends, so the bands meet when tiled
    // vertically.
    for (int i = 0; i < 4; i += 2)
        c.Fill(S::Box(8.0f + 16.0f * static_cast<float>(i), 32, 8, 33, 0), Paint::Hex(0xFF6F7D));
    return c;
}

// Paving slabs with soft joints.
Canvas Paving() {
    constexpr int kSize = 64;
    Canvas c(kSize, kSize);
    c.Fill(Everything(kSize), Paint::Hex(0xCFCAC4));
    // Slabs are 29 pixels wide on a 32 pixel pitch. The outer ones stop 1.5 pixels from the
    // border, so the joint across a seam is 3 pixels, the same as inside the tile.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            c.Fill(S::Box(16.0f + 32.0f * static_cast<float>(x), 16.0f + 32.0f * static_cast<float>(y), 14.5f,
                          14.5f, 5),
                   Paint::Hex(0xF6F4F0));
    return c;
}

// Small waves on water.
Canvas Waves() {
    constexpr int kSize = 64;
    Canvas c(kSize, kSize);
    c.Fill(Everything(kSize), Paint::Hex(0xE4F6FA));
    for (int row = 0; row < 4; ++row) {
        const float y = 8.0f + 16.0f * static_cast<float>(row);
        const float shift = row % 2 ? 16.0f : 0.0f;
        // As with the bricks, the extra columns carry shifted rows across the seam: in row 1
        // column -1 spans x from -10 to 6 and column 1 from 54 to 70, two parts of one wave.
        for (int col = -1; col <= 2; ++col)
            c.Fill(S::Capsule(shift + 32.0f * static_cast<float>(col) + 6, y,
                              shift + 32.0f * static_cast<float>(col) + 22, y, 1.6f),
                   Paint::Hex(0xFFFFFF, 0.9f));
    }
    return c;
}

struct Mat {
    const char* name;
    uint32_t colour;
    const char* texture = nullptr; // content texture id
    double tileX = 1, tileY = 1;
    bool unlit = false;
};

// Every level material. Colours are soft and saturated; textured ones are tinted light art.
const std::vector<Mat>& Materials() {
    // The rows are positional, so an unlit row has to spell out the texture and both tile counts
    // before its flag. The list is built on the first call and shared after that.
    static const std::vector<Mat> list = {
        // Grounds.
        {"GrassTown", 0x94D46C, "textures/Grass", 18, 22},
        {"Road", 0x8A93AD, nullptr},
        {"RoadLine", 0xFFF3C4, nullptr},
        {"Pavement", 0xF1E4CF, "textures/Paving", 4, 30},
        {"Plaza", 0xF4D9B8, "textures/Paving", 6, 6},
        {"Sand", 0xF7DDA2, "textures/Sand", 16, 20},
        {"WetSand", 0xE9C98E, "textures/Sand", 4, 20},
        {"Water", 0x5EC9E8, "textures/Waves", 10, 14},
        {"Boardwalk", 0xD29C66, "textures/Paving", 2, 18},
        {"PlayField", 0xA6EE8F, "textures/Grass", 16, 20},
        {"Court", 0xFFC8DD, "textures/Checker", 6, 12},
        {"Rock", 0xA8A3B8, nullptr},
        // Bricks.
        {"BrickRed", 0xE8836B, "textures/Brick", 2, 2},
        {"BrickOrange", 0xF4AE68, "textures/Brick", 2, 2},
        {"BrickCream", 0xF6DFAE, "textures/Brick", 2, 2},
        {"BrickPink", 0xF4A9BE, "textures/Brick", 2, 2},
        {"BrickBlue", 0x9CC1EE, "textures/Brick", 2, 2},
        {"BrickMint", 0xA3DEC4, "textures/Brick", 2, 2},
        {"BrickLilac", 0xC9AEEB, "textures/Brick", 2, 2},
        // Roofs, windows, doors.
        {"RoofRed", 0xD9534A, nullptr},
        {"RoofBlue", 0x6787DB, nullptr},
        {"RoofGreen", 0x58AE72, nullptr},
        {"RoofBrown", 0x9A6650, nullptr},
        {"RoofYellow", 0xF2C650, nullptr},
        {"Window", 0xB9E6FF, nullptr},
        {"Frame", 0xFFFDF7, nullptr},
        {"Door", 0xA9663F, nullptr},
        {"Awning", 0xFFFFFF, "textures/Stripes", 3, 1},
        // Trees and props.
        {"Trunk", 0xA8744A, nullptr},
        {"Leaves", 0x63C36A, nullptr},
        {"LeavesLight", 0x97DE70, nullptr},
        {"PalmLeaves", 0x4DBB73, nullptr},
        {"LampPole", 0x546488, nullptr},
        {"LampLight", 0xFFEBA6, nullptr, 1, 1, true},
        {"CarRed", 0xF26A63, nullptr},
        {"CarYellow", 0xFFD460, nullptr},
        {"CarTeal", 0x4FC8B8, nullptr},
        {"Tyre", 0x434556, nullptr},
        {"Hydrant", 0xF0564E, nullptr},
        {"Bench", 0xC58A5B, nullptr},
        {"Umbrella", 0xFFFFFF, "textures/Stripes", 4, 1},
        {"Towel", 0x72C4FF, nullptr},
        {"TowelPink", 0xFF9EC2, nullptr},
        {"Lounger", 0xFFFFFF, nullptr},
        {"LighthouseRed", 0xF06B6B, nullptr},
        {"LighthouseWhite", 0xFFFFFF, nullptr},
        // Bonus toys.
        {"ToyRed", 0xFF6F6F, nullptr},
        {"ToyYellow", 0xFFD94A, nullptr},
        {"ToyBlue", 0x55A0FF, nullptr},
        {"ToyGreen", 0x6FD17E, nullptr},
        {"ToyPurple", 0xBE8CF2, nullptr},
        {"ToyOrange", 0xFFA552, nullptr},
        // Halloween dressing.
        {"Pumpkin", 0xFF6E14, nullptr},
        {"PumpkinStem", 0x5E9E3B, nullptr},
        {"PumpkinGlow", 0xFFE066, nullptr, 1, 1, true},
        {"Bat", 0x4B3A6B, nullptr},
        {"BatWing", 0x33284D, nullptr},
        {"BatEye", 0xFFE066, nullptr, 1, 1, true},
    };
    return list;
}

struct Sky {
    const char* name;
    uint32_t top, horizon, bottom;
    double exponent;
};

// Skies() returns ids in this row order, so moving a row changes which sky an index means. The
// array size is written by hand; fewer rows than that would leave entries with a null name, which
// cannot become a string.
constexpr std::array<Sky, 4> kSkies = {{{"SkyCrowdCity", 0x5FAAF2, 0xDDF3FF, 0xB7DD96, 0.45},
                                        {"SkyBeach", 0x38B6F5, 0xFFF0C8, 0xF5DCA5, 0.5},
                                        {"SkyBonus", 0xB592FF, 0xFFD8EE, 0xFFF0B8, 0.45},
                                        {"SkyHalloween", 0x2A1A52, 0xF0906E, 0x3B2B44, 0.35}}};

// A drawn primitive as a prefab node.
Json Piece(const std::string& name, const char* mesh, const char* material, std::vector<double> pos,
           std::vector<double> scale, std::vector<double> rot = {}) {
    // Position, rotation and scale are optional: an empty vector leaves the key out of the node,
    // as for the bat's body, which sits at its parent's origin.
    Json n = {{"name", name}};
    if (!pos.empty())
        n["position"] = pos;
    if (!rot.empty())
        n["rotation"] = rot;
    if (!scale.empty())
        n["scale"] = scale;
    n["components"] =
        Json::array({{{"type", "MeshFilter"}, {"mesh", LevelPalette::Mesh(mesh)}},
                     {{"type", "MeshRenderer"}, {"materials", {LevelPalette::Material(material)}}}});
    return n;
}

// The small pieces every level repeats, as prefabs the scenes place.
std::vector<std::pair<std::string, Json>> Prefabs() {
    Json lamp = {{"name", "Lamp"}};
    lamp["children"] = Json::array({Piece("Pole", "Cylinder", "LampPole", {0, 1.7, 0}, {0.16, 1.7, 0.16}),
                                    Piece("Light", "Sphere", "LampLight", {0, 3.5, 0}, {0.55, 0.55, 0.55})});
    Json bat = {{"name", "Bat"}};
    bat["children"] =
        Json::array({Piece("Body", "Sphere", "Bat", {}, {0.55, 0.5, 0.5}),
                     Piece("WingLeft", "Cube", "BatWing", {-0.55, 0.08, 0}, {0.8, 0.05, 0.45}, {0, 0, -22}),
                     Piece("WingRight", "Cube", "BatWing", {0.55, 0.08, 0}, {0.8, 0.05, 0.45}, {0, 0, 22}),
                     Piece("Eyes", "Cube", "BatEye", {0, 0.06, 0.24}, {0.26, 0.07, 0.04})});
    // The pair's key becomes the file name. Window and WindowSide are one pane with the x and z
    // extents swapped, thin along z or thin along x, so a wall facing sideways needs no rotation.
    return {{"Window", Piece("Window", "Cube", "Window", {}, {0.95, 1.1, 0.1})},
            {"WindowSide", Piece("Window", "Cube", "Window", {}, {0.1, 1.1, 0.95})},
            {"Door", Piece("Door", "Cube", "Door", {}, {1.0, 1.9, 0.12})},
            {"Lamp", lamp},
            {"Bat", bat}};
}

} // namespace

std::vector<std::string> LevelPalette::Skies() {
    std::vector<std::string> ids;
    for (const Sky& s : kSkies)
        ids.push_back(Material(s.name));
    return ids;
}

// Bare names, unlike the ids Skies() returns. Each needs a row in Materials(), because that table
// is what makes Write emit the file.
const std::vector<std::string>& LevelPalette::BrickColours() {
    static const std::vector<std::string> list = {"BrickRed",  "BrickOrange", "BrickCream", "BrickPink",
                                                  "BrickBlue", "BrickMint",   "BrickLilac"};
    return list;
}

const std::vector<std::string>& LevelPalette::RoofColours() {
    static const std::vector<std::string> list = {"RoofRed", "RoofBlue", "RoofGreen", "RoofBrown",
                                                  "RoofYellow"};
    return list;
}

const std::vector<std::string>& LevelPalette::ToyColours() {
    static const std::vector<std::string> list = {"ToyRed",   "ToyYellow", "ToyBlue",
                                                  "ToyGreen", "ToyPurple", "ToyOrange"};
    return list;
}

void LevelPalette::Write(std::vector<GeneratedFile>& files) {
    for (const char* primitive : {"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"})
        files.push_back({Mesh(primitive) + ".mesh.json", Json{{"primitive", primitive}}.dump() + "\n"});

    for (const auto& [name, root] : Prefabs())
        files.push_back(
            {Prefab(name) + ".prefab.json", std::string(kHeader) + JsonLayout::Dump(root) + "\n"});

    files.push_back({"textures/Brick.png", Bricks().EncodePng()});
    files.push_back({"textures/Grass.png", Specks(11, 26, 2.6f, 0xC4D9B8).EncodePng()});
    files.push_back({"textures/Sand.png", Specks(23, 40, 1.4f, 0xD9CBB0).EncodePng()});
    files.push_back({"textures/Checker.png", Checker().EncodePng()});
    files.push_back({"textures/Stripes.png", Stripes().EncodePng()});
    files.push_back({"textures/Paving.png", Paving().EncodePng()});
    files.push_back({"textures/Waves.png", Waves().EncodePng()});

    for (const Mat& m : Materials()) {
        Json props;
        props["_Color"] = Hex(m.colour);
        if (m.texture) {
            Json tex = {{"texture", m.texture}};
            // Either count differing from 1 writes both: the awning's 3 by 1 is stored, 1 by 1 is
            // left out.
            if (m.tileX != 1 || m.tileY != 1)
                tex["scale"] = Json::array({m.tileX, m.tileY});
            props["_MainTex"] = tex;
        }
        const Json doc = {{"shader", m.unlit ? "Unlit/Color" : "Standard"}, {"properties", props}};
        // The header makes the first line a comment, so whatever reads these files has to accept
        // comments in JSON.
        files.push_back({Material(m.name) + ".mat.json", std::string(kHeader) + doc.dump(2) + "\n"});
    }
    // Skies share the id folder with the materials above, so a sky may not reuse a Mat name or two
    // files would get the same path.
    for (const Sky& s : kSkies) {
        const Json doc = {{"shader", "Skybox/Gradient"},
                          {"properties",
                           {{"_TopColor", Hex(s.top)},
                            {"_HorizonColor", Hex(s.horizon)},
                            {"_BottomColor", Hex(s.bottom)},
                            {"_Exponent", s.exponent}}}};
        files.push_back({Material(s.name) + ".mat.json", std::string(kHeader) + doc.dump(2) + "\n"});
    }
}
