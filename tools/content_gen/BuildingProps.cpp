/*
 * Turns small tables of numbers into JSON prefabs for the props, their materials and the spawners
 * that choose among them. Shape makes one coloured mesh, Prop gathers such meshes under a root
 * with a single box collider, and Pumpkin builds its own root because it has to come apart. Write
 * appends materials, then props, then spawners to the caller's list and touches no disk. Files and
 * the references to them get their ids from the same LevelPalette calls, so a name spelled
 * differently in two tables leaves a reference without its file.
 */
#include "tools/content_gen/BuildingProps.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "tools/content_gen/JsonLayout.h"
#include "tools/content_gen/LevelPalette.h"

namespace {

using Json = nlohmann::ordered_json;

// Standard JSON has no comments, so whatever parses these files must accept a leading // line.
constexpr const char* kHeader =
    "// Written by tools/content_gen: change the generator and regenerate, not this file.\n";
constexpr int kPumpkinLayer = 28;
constexpr int kPieceLayer = 11; // fragments: the guns' rays pass them by
constexpr double kPi = 3.14159265358979323846;

// Rounds to two decimals. A tiny negative such as -0.001 rounds to -0.0, which equals 0.0 in the
// test and is returned as plain 0, so the files never show "-0.0".
double Round2(double v) {
    const double r = std::round(v * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r;
}

// Numbers are rounded on the way out, so a size or offset finer than 0.01 is lost.
Json Vec(double x, double y, double z) {
    return Json::array({Round2(x), Round2(y), Round2(z)});
}

// Serves as position, scale or rotation in degrees. The zero default suits an offset or a turn; as
// a scale it would flatten the mesh to nothing.
struct Pose {
    double x = 0, y = 0, z = 0;
};

// Material ids: the level palette's, or this writer's own under materials/props/.
std::string Mat(const std::string& name) {
    return LevelPalette::Material(name);
}

// A zero position or rotation is left out of the JSON, while the scale is always written. The rib
// of a pumpkin passes {} as its position and so gets no "position" key.
Json Shape(const std::string& name, const char* mesh, const std::string& material, Pose pos, Pose scale,
           Pose rot = {}) {
    // The ordered JSON type keeps keys as inserted, so "name" comes first and the same input gives
    // the same text.
    Json n = {{"name", name}};
    if (pos.x != 0 || pos.y != 0 || pos.z != 0)
        n["position"] = Vec(pos.x, pos.y, pos.z);
    if (rot.x != 0 || rot.y != 0 || rot.z != 0)
        n["rotation"] = Vec(rot.x, rot.y, rot.z);
    n["scale"] = Vec(scale.x, scale.y, scale.z);
    n["components"] = Json::array({{{"type", "MeshFilter"}, {"mesh", LevelPalette::Mesh(mesh)}},
                                   {{"type", "MeshRenderer"}, {"materials", Json::array({Mat(material)})}}});
    return n;
}

// A prop that stands where it is placed and stops shots: one box around it.
Json Prop(const std::string& name, Pose boxSize, Json children) {
    // The box rests on the ground: its centre lies at half its height, 0.4 for the 0.8 crate. Its
    // size is the caller's figure, not measured from the children, so change both together.
    Json n = {{"name", name}};
    n["components"] = Json::array({{{"type", "BoxCollider"},
                                    {"center", Vec(0, boxSize.y / 2, 0)},
                                    {"size", Vec(boxSize.x, boxSize.y, boxSize.z)}}});
    n["children"] = std::move(children);
    return n;
}

// The name is what Shape is given as material. A new "props/..." material used in a shape needs a
// row in the table below, or no file is written for it here.
struct OwnMaterial {
    const char* name;
    const char* colour;
};
// The cone is a deep traffic orange, apart from the lobby's play button, which a player (and the
// window test) tells from the level by its lighter orange.
constexpr OwnMaterial kMaterials[] = {{"props/PumpkinRib", "#E8560C"}, {"props/Crate", "#E0A96D"},
                                      {"props/CrateBand", "#A8744A"},  {"props/Pot", "#E07A5F"},
                                      {"props/Flower", "#FF7EB6"},     {"props/Cone", "#F0641E"}};

// Six ribs round a stem; each rib is a fragment with its own kinematic body. The two ribs
// facing the camera carry the face, so the face breaks with them.
Json Pumpkin() {
    constexpr int kPieces = 6;
    Json root = {{"name", "Pumpkin"}, {"layer", kPumpkinLayer}};
    Json pieces = Json::array();
    Json children = Json::array();
    for (int i = 0; i < kPieces; ++i) {
        const double angle = 30.0 + 60.0 * i; // from +z about y; 150 and 210 face -z
        const double a = angle * kPi / 180.0;
        // Angle 0 points to +z and 90 to +x. Rib 2, at 150 degrees, lands at about x 0.135, z
        // -0.234, on the camera's side and to +x.
        const Pose at{0.27 * std::sin(a), 0.42, 0.27 * std::cos(a)};
        // The same name goes into pumpkinPieces and onto the child, which is how the component's
        // list matches the fragments.
        const std::string name = "Piece" + std::to_string(i);
        pieces.push_back(name);
        Json piece = {{"name", name}, {"layer", kPieceLayer}, {"position", Vec(at.x, at.y, at.z)}};
        piece["components"] = Json::array({{{"type", "Rigidbody"}, {"mass", 0.3}, {"isKinematic", true}},
                                           {{"type", "BoxCollider"}, {"size", Vec(0.5, 0.8, 0.5)}}});
        // The turn is on the mesh, not on the piece. The piece keeps the root's axes, so the face
        // and stem below can be placed by plain subtraction.
        Json parts = Json::array({Shape("Rib", "Sphere", i % 2 ? "Pumpkin" : "props/PumpkinRib", {},
                                        {0.5, 0.84, 0.62}, {0, angle, 0})});
        // Face pieces in the rib's frame: root position minus the rib's.
        auto face = [&](const char* part, Pose root, Pose size, double turn) {
            // For example, an eye at z -0.53 in the root, on a rib at z -0.234, is written at
            // about -0.3.
            parts.push_back(Shape(part, "Cube", "PumpkinGlow", {root.x - at.x, root.y - at.y, root.z - at.z},
                                  size, {0, 0, turn}));
        };
        // Ribs 2 and 3 mirror each other: x changes sign, and so does the tilt of the mouth. The
        // 45 degree turn makes the square eyes diamonds.
        if (i == 2) {
            face("EyeRight", {0.2, 0.52, -0.53}, {0.16, 0.16, 0.05}, 45);
            face("MouthRight", {0.11, 0.3, -0.53}, {0.22, 0.09, 0.05}, -8);
        } else if (i == 3) {
            face("EyeLeft", {-0.2, 0.52, -0.53}, {0.16, 0.16, 0.05}, 45);
            face("MouthLeft", {-0.11, 0.3, -0.53}, {0.22, 0.09, 0.05}, 8);
        } else if (i == 0) {
            // The stem stands on the pumpkin's axis but belongs to rib 0, so the rib's x and z are
            // taken off again; it moves with that fragment.
            parts.push_back(Shape("Stem", "Cylinder", "PumpkinStem", {-at.x, 0.9 - at.y, -at.z},
                                  {0.14, 0.14, 0.14}, {0, 0, 10}));
        }
        piece["children"] = parts;
        children.push_back(piece);
    }
    // One box around the whole pumpkin, from y -0.01 to 0.91, besides the smaller boxes of the
    // fragments.
    root["components"] = Json::array(
        {{{"type", "Rigidbody"}, {"mass", 3}, {"isKinematic", true}},
         {{"type", "BoxCollider"}, {"center", Vec(0, 0.45, 0)}, {"size", Vec(1.2, 0.92, 1.15)}},
         {{"type", "Pumpkin"}, {"pumpkinRigid", "."}, {"pumpkinCol", "."}, {"pumpkinPieces", pieces}}});
    root["children"] = children;
    return root;
}

// The bands lie on the crate's faces, not in them: the front one spans z -0.42 to -0.40, where the
// box ends, so the two surfaces don't fight for the same depth.
Json Crate() {
    return Prop(
        "Crate", {0.8, 0.8, 0.8},
        Json::array({Shape("Box", "Cube", "props/Crate", {0, 0.4, 0}, {0.8, 0.8, 0.8}),
                     Shape("BandFront", "Cube", "props/CrateBand", {0, 0.4, -0.41}, {0.14, 0.8, 0.02}),
                     Shape("BandTop", "Cube", "props/CrateBand", {0, 0.81, 0}, {0.14, 0.02, 0.8})}));
}

Json FlowerPot() {
    Json parts = Json::array({Shape("Pot", "Cylinder", "props/Pot", {0, 0.25, 0}, {0.55, 0.25, 0.55}),
                              Shape("Bush", "Sphere", "Leaves", {0, 0.62, 0}, {0.62, 0.5, 0.62})});
    for (int i = 0; i < 3; ++i) {
        // Flowers at 40, 160 and 280 degrees, counted from -z because z is negated below; the
        // first is on the camera's side.
        const double a = (40.0 + 120.0 * i) * kPi / 180.0;
        parts.push_back(Shape("Flower" + std::to_string(i), "Sphere", "props/Flower",
                              {0.2 * std::sin(a), 0.8, -0.2 * std::cos(a)}, {0.16, 0.16, 0.16}));
    }
    return Prop("FlowerPot", {0.6, 0.9, 0.6}, parts);
}

Json Cone() {
    Json parts = Json::array({Shape("Base", "Cube", "props/Cone", {0, 0.04, 0}, {0.6, 0.08, 0.6})});
    for (int i = 0; i < 4; ++i) {
        // Radii shrink from 0.42 to 0.15. Centres rise by 0.18, twice the height scale of 0.09,
        // since the cylinder mesh counts as two units tall; the rings therefore stack without
        // gaps, up to 0.79.
        const double r = 0.42 - 0.09 * i;
        parts.push_back(Shape("Ring" + std::to_string(i), "Cylinder", i % 2 ? "Frame" : "props/Cone",
                              {0, 0.16 + 0.18 * i, 0}, {r, 0.09, r}));
    }
    return Prop("Cone", {0.6, 0.85, 0.6}, parts);
}

Json Bucket() {
    return Prop(
        "Bucket", {0.5, 0.55, 0.5},
        Json::array({Shape("Pail", "Cylinder", "ToyBlue", {0, 0.22, 0}, {0.45, 0.22, 0.45}),
                     Shape("Rim", "Cylinder", "ToyYellow", {0, 0.45, 0}, {0.5, 0.03, 0.5}),
                     Shape("Spade", "Cube", "ToyRed", {0.3, 0.25, -0.1}, {0.12, 0.5, 0.03}, {0, 0, -20})}));
}

// The pile's sphere is sunk, reaching from -0.13 to 0.37, so it shows as a mound. The flag starts
// at x 0.11, touching the pole.
Json SandPile() {
    return Prop("SandPile", {1.0, 0.5, 1.0},
                Json::array({Shape("Pile", "Sphere", "WetSand", {0, 0.12, 0}, {1.1, 0.5, 1.0}),
                             Shape("Pole", "Cylinder", "Frame", {0.1, 0.5, 0}, {0.04, 0.3, 0.04}),
                             Shape("Flag", "Cube", "ToyRed", {0.22, 0.7, 0}, {0.22, 0.14, 0.02})}));
}

// The 15 degree turn is on the mesh alone; the collider stays square to the root.
Json ToyBlock() {
    return Prop("ToyBlock", {0.8, 0.8, 0.8},
                Json::array({Shape("Cube", "Cube", "ToyPurple", {0, 0.4, 0}, {0.8, 0.8, 0.8}, {0, 15, 0}),
                             Shape("Dot", "Sphere", "ToyYellow", {0, 0.45, -0.41}, {0.3, 0.3, 0.05})}));
}

// The band is 0.92 wide against the ball's 0.9, so it stands out by 0.01 all round.
Json ToyBall() {
    return Prop("ToyBall", {0.9, 0.9, 0.9},
                Json::array({Shape("Ball", "Sphere", "ToyOrange", {0, 0.45, 0}, {0.9, 0.9, 0.9}),
                             Shape("Band", "Cylinder", "Frame", {0, 0.45, 0}, {0.92, 0.04, 0.92})}));
}

struct Spawner {
    const char* name;
    std::vector<const char*> props; // the last entry is the spare the draw never reaches
};
// Each list repeats its first prop as the spare. A new prop goes before that last entry, or it
// never comes up.
const std::vector<Spawner>& Spawners() {
    static const std::vector<Spawner> list = {
        {"StreetPropSpawner", {"Crate", "FlowerPot", "Cone", "Pumpkin", "Crate"}},
        {"BeachPropSpawner", {"Bucket", "SandPile", "Crate", "Bucket"}},
        {"ToyPropSpawner", {"ToyBlock", "ToyBall", "ToyBlock"}},
    };
    return list;
}

} // namespace

// Any topic but "Beach" and "Bonus", even an unknown one, gets the street spawner. The names must
// match those in Spawners().
std::string BuildingProps::SpawnerFor(const std::string& topic) {
    const char* name = topic == "Beach"   ? "BeachPropSpawner"
                       : topic == "Bonus" ? "ToyPropSpawner"
                                          : "StreetPropSpawner";
    return LevelPalette::Prefab(name);
}

void BuildingProps::Write(std::vector<GeneratedFile>& files) {
    for (const OwnMaterial& m : kMaterials) {
        // The double braces make "properties" an object with one key; single ones would give an
        // array of two strings.
        const Json doc = {{"shader", "Standard"}, {"properties", {{"_Color", m.colour}}}};
        files.push_back({Mat(m.name) + ".mat.json", std::string(kHeader) + doc.dump(2) + "\n"});
    }
    const std::pair<const char*, Json> props[] = {
        {"Pumpkin", Pumpkin()}, {"Crate", Crate()},       {"FlowerPot", FlowerPot()}, {"Cone", Cone()},
        {"Bucket", Bucket()},   {"SandPile", SandPile()}, {"ToyBlock", ToyBlock()},   {"ToyBall", ToyBall()}};
    for (const auto& [name, root] : props)
        files.push_back({LevelPalette::Prefab(name) + ".prefab.json",
                         std::string(kHeader) + JsonLayout::Dump(root) + "\n"});
    for (const Spawner& s : Spawners()) {
        Json list = Json::array();
        for (const char* p : s.props)
            list.push_back(LevelPalette::Prefab(p));
        // The spawner has no mesh or collider, just the component with its list of prefab ids.
        const Json root = {
            {"name", s.name},
            {"components", Json::array({{{"type", "ObjectSpawning"}, {"generatedObjectArray", list}}})}};
        files.push_back({LevelPalette::Prefab(s.name) + ".prefab.json",
                         std::string(kHeader) + JsonLayout::Dump(root) + "\n"});
    }
}
