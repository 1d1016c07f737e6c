/*
 * Builds the player's room as one JSON prefab, along with the materials and book textures it
 * refers to. Small helpers turn names, positions and scales into object nodes, per-level functions
 * combine them into furniture, and Room joins the furniture, walls and cameras into a tree. Write
 * then appends the results to the caller's list in a fixed order. The parts are tied together by
 * plain strings: a piece names a material that Write must also produce, and component paths must
 * spell the node names exactly, starting from the room.
 */
#include "tools/content_gen/HousePrefabs.h"

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/content_gen/Canvas.h"
#include "tools/content_gen/HostageRig.h"
#include "tools/content_gen/JsonLayout.h"

namespace {

using Json = nlohmann::ordered_json;
using S = Shapes;

// This goes in front of the JSON text, so whatever reads the output has to accept line comments,
// which strict JSON does not have.
constexpr const char* kHeader =
    "// Written by tools/content_gen: change the generator and regenerate, not this file.\n";

// Gives the material id without a file extension. Pieces refer to a material by this id, while the
// floor's file path adds ".mat.json" to it.
std::string Mat(const std::string& name) {
    return "materials/house/" + name;
}

struct Colour {
    const char* name;
    uint32_t rgb;
};
// A material name passed to Piece must appear here, or be "Floor" or "Books", which Write makes
// separately. Some entries share a colour, such as Gold and Frame, yet stay separate materials, so
// one can be recoloured without changing the other.
constexpr Colour kColours[] = {
    {"Wall", 0xF7E6EE},       {"SideWall", 0xE7D3F0}, {"Skirting", 0xC9A3D9}, {"Plain", 0xC8BBA8},
    {"PlainDark", 0xA89C8A},  {"Wood", 0x9A6A44},     {"Gold", 0xF2C14E},     {"SofaPink", 0xE8607A},
    {"SofaRose", 0xF08CA0},   {"Cushion", 0xFFE08A},  {"White", 0xFFFFFF},    {"LampShade", 0xFFB347},
    {"Glow", 0xFFF2A8},       {"Pole", 0x8A7A6A},     {"Leaf", 0x5CB85C},     {"LeafDark", 0x3F9A48},
    {"Terracotta", 0xC8733A}, {"Flower", 0xF59BC4},   {"RugBlue", 0x6A8FE0},  {"RugTrim", 0xFFE08A},
    {"Frame", 0xF2C14E},      {"Canvas", 0x8FD3F5},   {"Hill", 0x6CCB5A},     {"Sun", 0xFFE066},
    {"Shelf", 0xB0703C},      {"Window", 0xBFE8FF}};

using V3 = std::array<double, 3>;

Json Node(const std::string& name, const V3& position, const V3& rotation = {0, 0, 0}) {
    Json n = {{"name", name}};
    // A zero position or rotation is left out of the JSON, so an absent field stands for zero. The
    // comparison is exact: a tiny non-zero value is still written.
    if (position != V3{0, 0, 0})
        n["position"] = position;
    if (rotation != V3{0, 0, 0})
        n["rotation"] = rotation;
    return n;
}

// One primitive piece: position, rotation in degrees, and scale (the primitives are one unit
// across; a cylinder is two units tall).
Json Piece(const std::string& name, const char* mesh, const std::string& material, const V3& position,
           const V3& scale, const V3& rotation = {0, 0, 0}) {
    Json n = Node(name, position, rotation);
    n["scale"] = scale;
    // The outer Json::array is explicit because the JSON library may turn a bare brace list into
    // an object when its entries look like key and value pairs. The inner braces rely on that rule
    // to become component objects.
    n["components"] = Json::array({{{"type", "MeshFilter"}, {"mesh", std::string("meshes/") + mesh}},
                                   {{"type", "MeshRenderer"}, {"materials", Json::array({Mat(material)})}}});
    return n;
}

Json Group(const std::string& name, const V3& position, Json children, const V3& rotation = {0, 0, 0}) {
    Json n = Node(name, position, rotation);
    n["children"] = std::move(children);
    return n;
}

Json Level(int level, Json children, bool shown) {
    Json n = {{"name", "Level" + std::to_string(level)}};
    // The field is written just for hidden levels; a level without it counts as shown.
    if (!shown)
        n["active"] = false;
    n["children"] = std::move(children);
    return n;
}

// Sofa: plain cloth, then pink, then with cushions, then gold legs and a white heart cushion.
Json SofaLevel(int level) {
    // Level 0 is Plain, level 1 SofaRose, and level 2 and above SofaPink, so the last upgrade
    // changes the legs and adds the heart but keeps the cloth.
    const std::string cloth = level == 0 ? "Plain" : level == 1 ? "SofaRose" : "SofaPink";
    const std::string legs = level >= 3 ? "Gold" : "Wood";
    Json parts = Json::array({Piece("Seat", "Cube", cloth, {0, 0.35, 0}, {2.4, 0.3, 0.9}),
                              Piece("Back", "Cube", cloth, {0, 0.8, 0.35}, {2.4, 0.7, 0.25}),
                              Piece("ArmLeft", "Cube", cloth, {-1.3, 0.5, 0}, {0.25, 0.55, 0.95}),
                              Piece("ArmRight", "Cube", cloth, {1.3, 0.5, 0}, {0.25, 0.55, 0.95})});
    // The index picks the corner: odd or even chooses the side, and below 2 chooses the edge away
    // from the backrest. Leg 2 therefore stands at x -1.25, z 0.35. A height of 0.2 centred at 0.1
    // puts the foot on the floor.
    for (int i = 0; i < 4; ++i)
        parts.push_back(Piece("Leg" + std::to_string(i), "Cube", legs,
                              {i % 2 == 0 ? -1.25 : 1.25, 0.1, i < 2 ? -0.35 : 0.35}, {0.12, 0.2, 0.12}));
    // Multiplying by side mirrors both the offset and the turn, giving x -0.65 with -8 degrees and
    // x 0.65 with 8 degrees, while the backward tilt stays the same.
    if (level >= 2)
        for (int side : {-1, 1})
            parts.push_back(Piece(side < 0 ? "CushionLeft" : "CushionRight", "Cube", "Cushion",
                                  {side * 0.65, 0.75, 0.15}, {0.6, 0.5, 0.15}, {-10, side * 8.0, 0}));
    if (level >= 3)
        parts.push_back(Piece("Heart", "Sphere", "White", {0, 0.78, 0.12}, {0.45, 0.4, 0.18}));
    return parts;
}

// Floor lamp: a plain shade, then an orange one, then taller with a gold base and a glow.
Json LampLevel(int level) {
    // The pole and shade both follow this height. A cylinder is two units tall, so the pole's
    // centre and its y scale are both half of it: at 2.2 the pole is centred at 1.1 with scale 1.1
    // and spans 0 to 2.2.
    const double top = level >= 2 ? 2.2 : 1.8;
    Json parts = Json::array(
        {Piece("Base", "Cylinder", level >= 2 ? "Gold" : "Pole", {0, 0.04, 0}, {0.5, 0.04, 0.5}),
         Piece("Pole", "Cylinder", "Pole", {0, top / 2, 0}, {0.07, top / 2, 0.07}),
         Piece("Shade", "Cylinder", level == 0 ? "Plain" : "LampShade", {0, top, 0}, {0.6, 0.22, 0.6})});
    if (level >= 2)
        parts.push_back(Piece("Glow", "Sphere", "Glow", {0, top - 0.2, 0}, {0.3, 0.3, 0.3}));
    return parts;
}

// Potted plant: two leaves in a plain pot, then four in terracotta, then six with flowers.
Json PlantLevel(int level) {
    Json parts = Json::array(
        {Piece("Pot", "Cylinder", level == 0 ? "PlainDark" : "Terracotta", {0, 0.3, 0}, {0.6, 0.3, 0.6})});
    // Gives 2, 4 and 6 leaves for levels 0 to 2. There must be at least two, because the angle
    // below divides by leaves - 1.
    const int leaves = 2 + 2 * level;
    for (int i = 0; i < leaves; ++i) {
        // Spreads the leaves evenly from -60 to 60 degrees, both ends included; four leaves get
        // -60, -20, 20 and 60. The lean alternates between 35 and 47 degrees so that neighbours do
        // not line up.
        const double a = -60.0 + 120.0 * i / (leaves - 1);
        const double lean = 35.0 + 12.0 * (i % 2);
        parts.push_back(Piece("Leaf" + std::to_string(i), "Sphere", i % 2 == 0 ? "Leaf" : "LeafDark",
                              {0, 0.9 + 0.08 * level, 0}, {0.34, 0.8 + 0.1 * level, 0.14}, {0, a, lean}));
    }
    if (level >= 2)
        for (int i = 0; i < 3; ++i)
            parts.push_back(Piece("Flower" + std::to_string(i), "Sphere", "Flower",
                                  {-0.3 + 0.3 * i, 1.55 + 0.1 * (i % 2), -0.05}, {0.18, 0.18, 0.18}));
    return parts;
}

// The book rows painted on the front of the shelf: a couple, then some on every shelf, then full.
Canvas Books(int level) {
    Canvas c(128, 128);
    c.Fill(S::Box(64, 64, 64, 64, 0), Paint::Hex(0x6E4A30));
    static constexpr std::array<uint32_t, 6> spines = {0xE8607A, 0x5B8DEF, 0xFFD54A,
                                                       0x6CCB5A, 0x9B6BE0, 0xF28A2E};
    for (int shelf = 0; shelf < 3; ++shelf) {
        // The shelf lines fall at 40, 80 and 120 from the top of the 128-pixel image. Each book is
        // centred at base - h with half height h, so its foot stays on the line whatever its
        // height.
        const float base = 40.0f + 40.0f * static_cast<float>(shelf);
        c.Fill(S::Box(64, base + 2, 64, 3, 0), Paint::Hex(0xB0703C));
        // Level 0 puts two books on the middle shelf, level 1 puts 3, 4 and 5 from top to bottom,
        // and higher levels put nine on each. The ninth is centred at x 110 and ends at 115,
        // inside the image.
        const int books = level == 0 ? (shelf == 1 ? 2 : 0) : level == 1 ? 3 + shelf : 9;
        for (int b = 0; b < books; ++b) {
            // Varies the half height from 12 to 17 with arithmetic instead of random numbers, so
            // the image is the same on each run. Book 2 on shelf 1 gives (14 + 3) % 6 = 5, hence
            // 17.
            const float h = 12.0f + static_cast<float>((b * 7 + shelf * 3) % 6);
            c.Fill(S::Box(14.0f + 12.0f * static_cast<float>(b), base - h, 5, h, 1),
                   Paint::Hex(spines[static_cast<std::size_t>((b + shelf) % 6)]));
        }
    }
    return c;
}

// Shared by the shelf's texture list and by the loop in Write that makes the images, so each
// listed texture has a file.
constexpr int kBookLevels = 3;

Json Bookshelf() {
    Json textures = Json::array();
    for (int level = 0; level < kBookLevels; ++level)
        textures.push_back("textures/house/Books" + std::to_string(level));
    // Levels change the texture here, not the model. The Books panel is centred at x 0.26 and is
    // 0.02 thick, so it starts at 0.25, exactly on the frame's front face. Renaming either node
    // means changing the renderer path below.
    Json shelf = Group("Bookshelf", {-3.65, 0, -0.4},
                       Json::array({Piece("Frame", "Cube", "Shelf", {0, 1.1, 0}, {0.5, 2.2, 1.6}),
                                    Piece("Books", "Cube", "Books", {0.26, 1.1, 0}, {0.02, 2.0, 1.45})}),
                       {0, 0, 0});
    shelf["components"] = Json::array({{{"type", "ItemTexture"},
                                        {"renderer", "Items/Bookshelf/Books"},
                                        {"textureList", textures},
                                        {"level", 0}}});
    return shelf;
}

// An item with one model per level, the first shown. References start at the room.
Json MeshItem(const std::string& name, const V3& position, int levels, Json (*level)(int),
              const V3& rotation = {0, 0, 0}) {
    Json models = Json::array();
    Json list = Json::array();
    // Models and paths are added in the same pass, so a position in meshesList is the level
    // number. Showing just model 0 agrees with the component's starting level of 0.
    for (int i = 0; i < levels; ++i) {
        models.push_back(Level(i, level(i), i == 0));
        list.push_back("Items/" + name + "/Level" + std::to_string(i));
    }
    Json item = Group(name, position, models, rotation);
    item["components"] = Json::array({{{"type", "ItemMesh"}, {"meshesList", list}, {"level", 0}}});
    return item;
}

// An item absent until bought: its look is a child the item shows and hides.
Json EquipItem(const std::string& name, const V3& position, Json look) {
    // The component sits on the item and the visible parts sit under Look, so hiding Look does not
    // switch off the object that carries the component.
    Json item = Group(name, position, Json::array({Group("Look", {0, 0, 0}, std::move(look))}));
    item["children"][0]["active"] = false;
    item["components"] = Json::array({{{"type", "ItemEquip"}, {"item", "Items/" + name + "/Look"}}});
    return item;
}

// The floor's top lies at y 0 and the walls' inner faces at z 3 and x -4, which furniture
// positions depend on. The sides towards negative z and positive x have no wall, since the cameras
// look in from there.
Json Shell() {
    return Group("Shell", {0, 0, 0},
                 Json::array({Piece("Floor", "Cube", "Floor", {0, -0.05, 0}, {8, 0.1, 6}),
                              Piece("BackWall", "Cube", "Wall", {0, 1.6, 3.05}, {8, 3.2, 0.1}),
                              Piece("SideWall", "Cube", "SideWall", {-4.05, 1.6, 0}, {0.1, 3.2, 6.2}),
                              Piece("BackSkirting", "Cube", "Skirting", {0, 0.08, 2.98}, {8, 0.16, 0.06}),
                              Piece("SideSkirting", "Cube", "Skirting", {-3.98, 0.08, 0}, {0.06, 0.16, 6}),
                              Piece("Window", "Cube", "Window", {-3.99, 1.8, 1.2}, {0.04, 1.1, 1.3}),
                              Piece("WindowBar", "Cube", "White", {-3.97, 1.8, 1.2}, {0.03, 1.1, 0.06})}));
}

// The room camera flies from Begin to the rig and pans around the rig; the backdrop clears the
// screen under it so the level does not show through.
Json Cameras() {
    // The rig and the backdrop share this rotation and the same position. Begin is a child of the
    // rig, so its position and rotation are relative to it, and moving the rig moves the start of
    // the flight too.
    const V3 endRotation = {30, -35, 0};
    Json camera = {{"type", "Camera"},     {"fieldOfView", 60},  {"orthographicSize", 9.4},
                   {"nearClipPlane", 0.3}, {"farClipPlane", 80}, {"depth", 2},
                   {"clearFlags", "Depth"}};
    Json tween = {{"type", "TweenCam"},   {"tweenDuration", 1},    {"TweenBegin", "CamRig/Begin"},
                  {"TweenEnd", "CamRig"}, {"lobbyFOV", 60},        {"orthorFOV", 90},
                  {"orthoSize", 9.4},     {"orthoCam", "Backdrop"}};
    Json roomCamera = Node("RoomCamera", {0, 0, 0});
    roomCamera["components"] = Json::array({camera, tween});
    Json rig = Group("CamRig", {8.2, 7.6, -12.6},
                     Json::array({roomCamera, Node("Begin", {0, 4, -6}, {22, 10, 0})}), endRotation);
    // Depth 1 draws before the room camera's depth 2. A culling mask of 0 draws no objects, so
    // this camera contributes just its colour, which survives because the room camera clears depth
    // alone.
    Json backdrop = Node("Backdrop", {8.2, 7.6, -12.6}, endRotation);
    backdrop["components"] = Json::array({{{"type", "Camera"},
                                           {"orthographic", true},
                                           {"orthographicSize", 9.4},
                                           {"depth", 1},
                                           {"cullingMask", 0},
                                           {"clearFlags", "SolidColor"},
                                           {"backgroundColor", {0.36, 0.3, 0.46, 1}}}});
    return Json::array({rig, backdrop});
}

Json Room() {
    Json icons = "data/HouseSystemTexture";
    // Flat layers are offset slightly so their faces do not coincide and flicker: the rug's discs
    // rise by 0.005 each, and FarHill sits 0.003 behind Hill. The painting is centred at z 2.97
    // with a frame 0.06 deep, so its back touches the wall at 3.
    Json items = Json::array(
        {MeshItem("Sofa", {0.6, 0, 2.3}, 4, SofaLevel), MeshItem("Lamp", {2.9, 0, 2.3}, 3, LampLevel),
         MeshItem("Plant", {-3.2, 0, 2.3}, 3, PlantLevel),
         EquipItem("Rug", {0.4, 0.01, 0.4},
                   Json::array({Piece("Mat", "Cylinder", "RugBlue", {0, 0, 0}, {3.6, 0.01, 2.4}),
                                Piece("Trim", "Cylinder", "RugTrim", {0, 0.005, 0}, {2.6, 0.01, 1.6}),
                                Piece("Centre", "Cylinder", "Flower", {0, 0.01, 0}, {1.2, 0.01, 0.7})})),
         EquipItem("Painting", {0.6, 2.15, 2.97},
                   Json::array({Piece("Frame", "Cube", "Frame", {0, 0, 0}, {1.5, 1.05, 0.06}),
                                Piece("Picture", "Cube", "Canvas", {0, 0, -0.035}, {1.25, 0.8, 0.02}),
                                Piece("Hill", "Sphere", "Hill", {-0.2, -0.3, -0.05}, {0.9, 0.32, 0.02}),
                                Piece("FarHill", "Sphere", "Leaf", {0.3, -0.3, -0.047}, {0.7, 0.22, 0.02}),
                                Piece("Sun", "Sphere", "Sun", {0.35, 0.16, -0.05}, {0.2, 0.2, 0.02})})),
         Bookshelf()});
    Json list = Json::array();
    // These names must match the children of Items above; a misspelt one would give a path that
    // leads to no node.
    for (const char* name : {"Sofa", "Lamp", "Plant", "Rug", "Painting", "Bookshelf"})
        list.push_back(std::string("Items/") + name);
    Json children = Json::array({Shell(), Group("Items", {0, 0, 0}, items)});
    // The cameras become direct children of the room, which is why the tween's paths start at
    // CamRig with no Items prefix.
    for (auto& c : Cameras())
        children.push_back(c);
    return {{"name", "Room"},
            {"components",
             Json::array({{{"type", "HouseSystem"}, {"ItemRooms", list}, {"houseSystemUI", icons}}})},
            {"children", children}};
}

} // namespace

void HousePrefabs::Write(std::vector<GeneratedFile>& files) {
    for (const Colour& c : kColours)
        files.push_back(HostageRig::Material(Mat(c.name), c.rgb));
    // Floor boards: the checker repeated into small tiles.
    const Json floor = {
        {"shader", "Standard"},
        {"properties",
         {{"_Color", "#F0D2AE"}, {"_MainTex", {{"texture", "textures/Checker"}, {"scale", {8.0, 6.0}}}}}}};
    // Written out by hand because the parameters of HostageRig::Material have no place for a
    // texture scale. The repeat counts, 8 by 6, equal the floor's width and depth in Shell.
    files.push_back({Mat("Floor") + ".mat.json", std::string(kHeader) + floor.dump(2) + "\n"});
    // White leaves the texture's own colours untinted. Books0 is the first entry in the shelf's
    // texture list, matching its starting level of 0.
    files.push_back(HostageRig::Material(Mat("Books"), 0xFFFFFF, "textures/house/Books0"));
    for (int level = 0; level < kBookLevels; ++level)
        files.push_back({"textures/house/Books" + std::to_string(level) + ".png", Books(level).EncodePng()});
    files.push_back({"prefabs/house/Room.prefab.json",
                     std::string(kHeader) +
                         "// The player's room: each furnishing has a look per level; the house system puts\n"
                         "// them at the saved levels. The scene places it far from the levels.\n" +
                         JsonLayout::Dump(Room()) + "\n"});
}
