/*
 * Builds scene trees as JSON for small physics props and appends each one, serialised under its
 * path, to the caller's list. Low-level helpers return nodes by value: shapes, bodies and triggers
 * are made first, and a shared assembler joins them into a root whose component order one of the
 * toys depends on. Prefabs point at each other, at meshes and at materials by id string, with no
 * check that the target exists, so a rename has to be made at both ends. The final step walks a
 * list of finished trees and then the material table, and the order of those two lists is the
 * order of the output.
 */
#include "tools/content_gen/ThrownPrefabs.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "tools/content_gen/JsonLayout.h"

namespace {

using Json = nlohmann::ordered_json;
using Vec = std::vector<double>;

// Goes in front of each generated text. Strict JSON has no comments, so whatever loads these files
// has to accept a leading // line.
constexpr const char* kHeader =
    "// Written by tools/content_gen: change the generator and regenerate, not this file.\n";

// Thrown toys and bombs sit on "Bullet": the gun's ray passes through a toy still held in a
// monster's hand instead of stopping on it.
constexpr int kThrownLayer = 6;
// Loose coins and armour fragments sit on "Piece", which the gun's ray ignores too.
constexpr int kPieceLayer = 11;

// These ids serve twice: as a reference inside another prefab's component and, with an extension
// added, as the output path in Write. Sharing one constant keeps the two in step.
constexpr const char* kBurst = "prefabs/effects/ThrownBurst";
constexpr const char* kBombBurst = "prefabs/effects/ThrownBurstBomb";
constexpr const char* kCoin = "prefabs/coins/Coin";
constexpr const char* kCoinText = "prefabs/coins/CoinText";

// Rows may stop after the colour because the remaining fields have defaults. A null texture means
// that no _MainTex is written, and tileX then has no effect.
struct Mat {
    const char* name;
    uint32_t colour;
    const char* texture = nullptr;
    double tileX = 1;
    bool unlit = false;
};

// Shape refers to these rows by bare name. A shape that names a material with no row here would
// still generate, but Write would produce no file for its reference.
const std::vector<Mat>& Materials() {
    static const std::vector<Mat> list = {
        {"Rock", 0xA9A4BC},        {"RockLight", 0xC9C5D8},
        {"BarrelWood", 0xD08F55},  {"BarrelTop", 0xE8B479},
        {"BarrelHoop", 0x5C6079},  {"BlockRed", 0xFF6F6F},
        {"BlockYellow", 0xFFD23F}, {"BlockBlue", 0x55A0FF},
        {"BlockGreen", 0x6FD17E},  {"Teddy", 0xC98E5A},
        {"TeddyLight", 0xF3D7B3},  {"TeddyDark", 0x3A2A2E},
        {"TeddyBow", 0xFF5E8A},    {"Ball", 0xFFFFFF, "textures/Stripes", 2},
        {"BallCap", 0xFFD94A},     {"Bomb", 0x35384D},
        {"BombShine", 0x6A6E8E},   {"BombBand", 0xFF5E5E},
        {"Fuse", 0xE2C992},        {"Spark", 0xFFB02E, nullptr, 1, true},
        {"Coin", 0xFFC83D},        {"CoinFace", 0xFFE07A},
        {"Armor", 0x8EA4CC},       {"ArmorEdge", 0xD3DDF0},
    };
    return list;
}

// Makes both the reference inside a renderer and the stem of the file in Write, so "Rock" is
// referred to as materials/thrown/Rock and saved as materials/thrown/Rock.mat.json.
std::string Material(const std::string& name) {
    return "materials/thrown/" + name;
}

// The buffer fits exactly: one '#', six digits and the terminator. The mask drops any bits above
// the 24 colour bits, which would otherwise need more digits and be cut off at the end.
std::string Hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFFu);
    return text;
}

// The arguments run position, scale, rotation, but the keys are written position, rotation, scale,
// and the ordered JSON type keeps that order in the output. An empty vector leaves its key out
// altogether instead of writing a zero.
Json Pose(Json node, const Vec& pos, const Vec& scale = {}, const Vec& rot = {}) {
    if (!pos.empty())
        node["position"] = pos;
    if (!rot.empty())
        node["rotation"] = rot;
    if (!scale.empty())
        node["scale"] = scale;
    return node;
}

// A drawn primitive.
Json Shape(const std::string& name, const char* mesh, const char* material, const Vec& pos, const Vec& scale,
           const Vec& rot = {}) {
    Json n = Pose({{"name", name}}, pos, scale, rot);
    // Json::array is spelled out because the library turns a plain brace list of string-led pairs
    // into an object. The inner lists rely on that rule to become one object per component.
    n["components"] = Json::array({{{"type", "MeshFilter"}, {"mesh", std::string("meshes/") + mesh}},
                                   {{"type", "MeshRenderer"}, {"materials", {Material(material)}}}});
    return n;
}

// Held still (kinematic) until the code that spawns it lets it go.
Json Body(double mass, double angularDrag = 0) {
    // Zero angular drag leaves the key out, as for coins and armour pieces. Thrown passes 3.0, so
    // its bodies do carry it.
    Json body = {{"type", "Rigidbody"}, {"mass", mass}};
    if (angularDrag > 0)
        body["angularDrag"] = angularDrag;
    body["isKinematic"] = true;
    return body;
}

// The trigger the thrown object meets bricks with; a little larger than its solid volume.
Json Reach(double radius) {
    return {
        {"name", "Reach"},
        {"layer", kThrownLayer},
        {"components", Json::array({{{"type", "SphereCollider"}, {"radius", radius}, {"isTrigger", true}}})}};
}

// A thrown object's root: held kinematic in the hand until the throw lets it fly.
Json Thrown(const std::string& name, Json solid, double mass, double radius, double reach, Json looks,
            const char* type = "ThrownObject", const char* burst = kBurst) {
    // The order of the components is a contract: body at 0, solid collider at 1, behaviour at 2,
    // and LetterBlocks reaches for index 2. The looks must arrive as an array, since the trigger
    // is appended as its last child. Note the two similar numbers: radius goes into the
    // behaviour's data, while reach sizes the trigger sphere.
    Json root = {{"name", name}, {"layer", kThrownLayer}};
    Json thrown = {{"type", type}, {"thrownExploreFx", burst}, {"radius", radius}};
    // Balls and capsules have no rolling resistance: spin damping brings them to rest. Linear drag
    // stays off so that the throw's aim holds.
    root["components"] = Json::array({Body(mass, 3.0), std::move(solid), std::move(thrown)});
    looks.push_back(Reach(reach));
    root["children"] = std::move(looks);
    return root;
}

// Three overlapping squashed balls make one irregular stone. Physics sees a single sphere of
// radius 0.3, close to half of the main ball's width of 0.62.
Json Rock() {
    Json looks = Json::array(
        {Shape("Stone", "Sphere", "Rock", {}, {0.62, 0.5, 0.56}, {8, 20, -6}),
         Shape("Lump", "Sphere", "Rock", {0.16, 0.1, -0.08}, {0.34, 0.3, 0.32}, {0, 35, 12}),
         Shape("Chip", "Sphere", "RockLight", {-0.14, 0.16, -0.12}, {0.18, 0.1, 0.16}, {-20, 0, 15})});
    return Thrown("Rock", {{"type", "SphereCollider"}, {"radius", 0.3}}, 2.0, 1.0, 0.36, std::move(looks));
}

// A cylinder reaches its y scale above and below its centre, so staves scaled 0.38 end at y 0.38,
// where the lid sits. The lid adds 0.01, which puts the top at 0.39, and twice that is the
// capsule's height of 0.78. Direction 1 stands the capsule along y.
Json Barrel() {
    Json looks = Json::array({Shape("Staves", "Cylinder", "BarrelWood", {}, {0.56, 0.38, 0.56}),
                              Shape("Belly", "Sphere", "BarrelWood", {}, {0.64, 0.6, 0.64}),
                              Shape("HoopTop", "Cylinder", "BarrelHoop", {0, 0.26, 0}, {0.6, 0.035, 0.6}),
                              Shape("HoopBottom", "Cylinder", "BarrelHoop", {0, -0.26, 0}, {0.6, 0.035, 0.6}),
                              Shape("Lid", "Cylinder", "BarrelTop", {0, 0.38, 0}, {0.48, 0.01, 0.48})});
    return Thrown("Barrel",
                  {{"type", "CapsuleCollider"}, {"radius", 0.3}, {"height", 0.78}, {"direction", 1}}, 3.0,
                  1.3, 0.42, std::move(looks));
}

// One face of the letter blocks: a coloured cube with its letter on four sides.
Json Block(const std::string& letter, const char* material, bool active) {
    // The name built here is repeated in LetterBlocks' blockList, so the two have to change
    // together.
    Json block = {{"name", "Block" + letter}, {"active", active}};
    Json children = Json::array({Shape("Cube", "Cube", material, {}, {0.5, 0.5, 0.5})});
    struct Side {
        const char* name;
        Vec pos;
        Vec rot;
    };
    // The cube's faces lie 0.25 from its centre. Placing the letters at 0.252 lifts them 0.002 off
    // the surface, so text and face do not share a plane and flicker. Unrotated text is read from
    // -z, and the other three are turned to face outward.
    const Side sides[] = {{"Front", {0, 0, -0.252}, {}},
                          {"Back", {0, 0, 0.252}, {0, 180, 0}},
                          {"Left", {-0.252, 0, 0}, {0, 90, 0}},
                          {"Right", {0.252, 0, 0}, {0, -90, 0}}};
    for (const Side& s : sides) {
        Json text = Pose({{"name", std::string("Letter") + s.name}}, s.pos, {}, s.rot);
        text["components"] = Json::array({{{"type", "TextMesh"},
                                           {"text", letter},
                                           {"fontSize", 64},
                                           {"characterSize", 0.055},
                                           {"color", "#FFFFFF"}}});
        children.push_back(std::move(text));
    }
    block["children"] = std::move(children);
    return block;
}

// The children and the list of their names are filled in the same loop, so entry 0 is BlockA,
// entry 1 is BlockB and so on. Drawn cubes and box collider share the size 0.5.
Json LetterBlocks() {
    const std::pair<const char*, const char*> faces[] = {
        {"A", "BlockRed"}, {"B", "BlockYellow"}, {"C", "BlockBlue"}, {"D", "BlockGreen"}};
    Json looks = Json::array();
    Json list = Json::array();
    for (const auto& [letter, material] : faces) {
        // All hidden: the component shows one when the block is spawned.
        looks.push_back(Block(letter, material, false));
        list.push_back(std::string("Block") + letter);
    }
    Json root = Thrown("LetterBlocks", {{"type", "BoxCollider"}, {"size", Vec{0.5, 0.5, 0.5}}}, 1.0, 1.0,
                       0.34, std::move(looks), "LetterBlocks");
    // Index 2 is the behaviour component that Thrown appends last. If that order changed, the list
    // would land on another component without an error, because operator[] creates a key that is
    // not there.
    root["components"][2]["blockList"] = std::move(list);
    return root;
}

// The face looks toward -z. The muzzle's front lies at -0.16 - 0.05 = -0.21, so the nose is
// centred at -0.215 to stand out of it. Left and right parts mirror each other in x, and the arms
// also swap the sign of their tilt.
Json Teddy() {
    Json looks = Json::array({
        Shape("Body", "Sphere", "Teddy", {0, -0.1, 0}, {0.46, 0.5, 0.4}),
        Shape("Tummy", "Sphere", "TeddyLight", {0, -0.12, -0.14}, {0.3, 0.34, 0.16}),
        Shape("Head", "Sphere", "Teddy", {0, 0.26, 0}, {0.38, 0.34, 0.36}),
        Shape("Muzzle", "Sphere", "TeddyLight", {0, 0.22, -0.16}, {0.16, 0.12, 0.1}),
        Shape("Nose", "Sphere", "TeddyDark", {0, 0.25, -0.215}, {0.06, 0.045, 0.04}),
        Shape("EyeLeft", "Sphere", "TeddyDark", {-0.08, 0.31, -0.16}, {0.05, 0.05, 0.04}),
        Shape("EyeRight", "Sphere", "TeddyDark", {0.08, 0.31, -0.16}, {0.05, 0.05, 0.04}),
        Shape("EarLeft", "Sphere", "Teddy", {-0.15, 0.42, 0}, {0.13, 0.13, 0.08}),
        Shape("EarRight", "Sphere", "Teddy", {0.15, 0.42, 0}, {0.13, 0.13, 0.08}),
        Shape("ArmLeft", "Capsule", "Teddy", {-0.24, -0.04, 0}, {0.12, 0.12, 0.12}, {0, 0, -35}),
        Shape("ArmRight", "Capsule", "Teddy", {0.24, -0.04, 0}, {0.12, 0.12, 0.12}, {0, 0, 35}),
        Shape("LegLeft", "Sphere", "Teddy", {-0.13, -0.32, -0.06}, {0.16, 0.14, 0.18}),
        Shape("LegRight", "Sphere", "Teddy", {0.13, -0.32, -0.06}, {0.16, 0.14, 0.18}),
        Shape("Bow", "Cube", "TeddyBow", {0, 0.1, -0.15}, {0.16, 0.07, 0.04}),
    });
    return Thrown("Teddy",
                  {{"type", "CapsuleCollider"}, {"radius", 0.24}, {"height", 0.86}, {"direction", 1}}, 1.0,
                  1.0, 0.3, std::move(looks));
}

// The drawn scale of 0.56 is twice the collider's radius of 0.28. Each cap is centred at 0.27 with
// a half height of 0.015, so it ends at 0.285 and rises just 0.005 above the ball.
Json Ball() {
    Json looks = Json::array({Shape("Ball", "Sphere", "Ball", {}, {0.56, 0.56, 0.56}, {0, 0, 90}),
                              Shape("CapTop", "Sphere", "BallCap", {0, 0.27, 0}, {0.1, 0.03, 0.1}),
                              Shape("CapBottom", "Sphere", "BallCap", {0, -0.27, 0}, {0.1, 0.03, 0.1})});
    return Thrown("Ball", {{"type", "SphereCollider"}, {"radius", 0.28}}, 0.5, 1.1, 0.34, std::move(looks));
}

// The flying monster's bomb: dropped kinematic, let go by the drop so that it falls.
Json Bomb() {
    // The band is 0.62 wide around a 0.6 shell, so it shows as a thin ring. The behaviour type is
    // the default one, but it must be passed to get at the burst argument behind it. The
    // behaviour's radius is 2.5, against 1.0 for the rock.
    Json looks = Json::array(
        {Shape("Shell", "Sphere", "Bomb", {}, {0.6, 0.6, 0.6}),
         Shape("Band", "Cylinder", "BombBand", {}, {0.62, 0.04, 0.62}),
         Shape("Shine", "Sphere", "BombShine", {-0.13, 0.16, -0.17}, {0.12, 0.09, 0.06}, {20, 30, 0}),
         Shape("Cap", "Cylinder", "BombShine", {0, 0.31, 0}, {0.16, 0.04, 0.16}),
         Shape("Fuse", "Cylinder", "Fuse", {0.03, 0.4, 0}, {0.05, 0.08, 0.05}, {0, 0, -20}),
         Shape("Spark", "Sphere", "Spark", {0.07, 0.5, 0}, {0.11, 0.11, 0.11})});
    return Thrown("Bomb", {{"type", "SphereCollider"}, {"radius", 0.3}}, 2.0, 2.5, 0.36, std::move(looks),
                  "ThrownObject", kBombBurst);
}

// One emitter of a one-shot burst; its cone opens along the effect's up axis.
Json Emitter(const std::string& name, int count, double speed, double size, double life, const char* colour,
             double gravity, double angle) {
    // All particles come from the burst at time 0, as the steady rate is zero and the system does
    // not loop. The count doubles as the particle cap, so the burst fits whole.
    Json ps = {{"type", "ParticleSystem"},   {"duration", 0.5},
               {"looping", false},           {"playOnAwake", true},
               {"startLifetime", life},      {"startSpeed", speed},
               {"startSize", size},          {"startColor", colour},
               {"gravityModifier", gravity}, {"maxParticles", count},
               {"rateOverTime", 0},          {"bursts", Json::array({{{"time", 0}, {"count", count}}})},
               {"shapeAngle", angle}};
    return Pose({{"name", name}, {"components", Json::array({ps})}}, {}, {}, {-90, 0, 0});
}

// The puff where a thrown object lands; removed by the thrower's call 0.7 s after it spawns.
Json Burst(const std::string& name, double scale, const char* chips, const char* dust) {
    // The scale multiplies speed and size but not the counts or lifetimes. For the bomb's 1.8 the
    // chips fly at 10.8 with size 0.396, yet the longest life stays at 0.6 s, inside the 0.7 s
    // before removal. Raise the lifetimes beyond that and particles would vanish in mid-flight.
    Json root = {{"name", name}, {"components", Json::array({{{"type", "DestroyYourselfFx"}}})}};
    root["children"] = Json::array({Emitter("Chips", 18, 6.0 * scale, 0.22 * scale, 0.6, chips, 1.5, 60),
                                    Emitter("Dust", 10, 2.0 * scale, 0.7 * scale, 0.55, dust, 0, 80),
                                    Emitter("Stars", 8, 4.0 * scale, 0.16 * scale, 0.5, "#FFF3A0", 0.5, 45)});
    return root;
}

Json Coin() {
    Json root = {{"name", "Coin"}, {"layer", kPieceLayer}};
    root["components"] =
        Json::array({Body(0.2),
                     {{"type", "BoxCollider"}, {"size", Vec{0.5, 0.5, 0.1}}},
                     {{"type", "EnemyCoin"}, {"coinTextUITemplate", kCoinText}, {"CoinRb", "."}},
                     {{"type", "Spinner"}}});
    // Stands on its edge, face to the camera.
    root["children"] = Json::array(
        {Shape("Rim", "Cylinder", "Coin", {}, {0.5, 0.05, 0.5}, {90, 0, 0}),
         Shape("FaceFront", "Cylinder", "CoinFace", {0, 0, -0.03}, {0.36, 0.03, 0.36}, {90, 0, 0}),
         Shape("FaceBack", "Cylinder", "CoinFace", {0, 0, 0.03}, {0.36, 0.03, 0.36}, {90, 0, 0})});
    return root;
}

// The coinTxt value is the name of the child that carries the mesh, so renaming one means renaming
// the other.
Json CoinText() {
    Json text = {{"name", "Text"}};
    text["components"] = Json::array({{{"type", "TextMesh"},
                                       {"text", "+5"},
                                       {"fontSize", 64},
                                       {"characterSize", 0.12},
                                       {"color", "#FFD23F"},
                                       {"faceCamera", true}}});
    Json root = {{"name", "CoinText"},
                 {"components", Json::array({{{"type", "CoinTextUI"}, {"coinTxt", "Text"}}})},
                 {"children", Json::array({text})}};
    return root;
}

// Holds just the sparkles and a reference to the coin prefab, which in turn refers to the floating
// text. All three files are needed for the effect.
Json CoinFx() {
    Json root = {{"name", "CoinFx"},
                 {"components", Json::array({{{"type", "CoinRagdoll"}, {"coinTemplate", kCoin}}})}};
    root["children"] = Json::array({Emitter("Sparkle", 24, 5.0, 0.25, 0.8, "#FFD23F", 0.8, 70),
                                    Emitter("Glints", 10, 2.5, 0.45, 0.6, "#FFF6C8", 0, 85)});
    return root;
}

// The fields follow Shape's argument order. An empty rot means that no rotation is written.
struct Shard {
    Vec pos;
    Vec scale;
    Vec rot;
};

// A shattered plate: fragments held still until the armour bursts them away; the root cleans
// itself up once they have shrunk out of sight (at most 2 s wait plus 1 s shrink).
Json Plate(const std::string& name, const std::vector<Shard>& shards, const char* mesh = "Cube") {
    // Each fragment's name, Piece0 upward, is also its entry in brokenPieceList, so the order of
    // the shards fixes both.
    Json root = {{"name", name}, {"layer", kPieceLayer}};
    Json list = Json::array(), children = Json::array();
    for (std::size_t i = 0; i < shards.size(); ++i) {
        const Shard& s = shards[i];
        const std::string piece = "Piece" + std::to_string(i);
        // Every third piece gets the lighter material: in a six-piece grid those are 2 and 5, the
        // last column of both rows, and in the five-piece helmet it is 2 alone. The body and
        // collider are appended behind the mesh components that Shape has already put in place.
        Json n = Shape(piece, mesh, i % 3 == 2 ? "ArmorEdge" : "Armor", s.pos, s.scale, s.rot);
        n["layer"] = kPieceLayer;
        n["components"].push_back(Body(0.3));
        n["components"].push_back({{"type", "BoxCollider"}});
        children.push_back(std::move(n));
        list.push_back(piece);
    }
    root["components"] = Json::array(
        {{{"type", "Armor"}, {"brokenPieceList", list}}, {{"type", "AutoDestructor"}, {"timeDestroy", 3.5}}});
    root["children"] = std::move(children);
    return root;
}

// A chest or back plate as a three-by-two grid of shards, bowed outward (toward -z for the
// front, +z for the back).
std::vector<Shard> Grid(double bow) {
    // Pieces run row by row from the bottom. Columns are 0.27 apart for a width of 0.25 and rows
    // 0.34 apart for a height of 0.32, so a gap of 0.02 shows on both axes. With a bow of -0.05
    // the middle column sits at z -0.05 and the outer ones at -0.02, turned by 25 and -25 degrees;
    // a positive bow flips these turns.
    std::vector<Shard> shards;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            const double x = (col - 1) * 0.27;
            const double y = row == 0 ? -0.17 : 0.17;
            const double z = col == 1 ? bow : bow * 0.4;
            shards.push_back({{x, y, z}, {0.25, 0.32, 0.08}, {0, (col - 1) * (bow < 0 ? -25.0 : 25.0), 0}});
        }
    return shards;
}

// A rounded helmet: a crown and four side shells around it, each a squashed ball.
std::vector<Shard> Helmet() {
    // The crown comes first, then the shells at 0, 90, 180 and 270 degrees. Angle 0 gives z -0.2,
    // the front, and 90 gives x 0.2. Turning each shell by the negative angle keeps its thin axis
    // pointing outward from the centre.
    std::vector<Shard> shards = {{{0, 0.2, 0}, {0.44, 0.18, 0.44}, {}}};
    for (int i = 0; i < 4; ++i) {
        const double a = 90.0 * i;
        const double rad = a * 3.14159265358979 / 180.0;
        shards.push_back(
            {{0.2 * std::sin(rad), 0.06, -0.2 * std::cos(rad)}, {0.34, 0.26, 0.1}, {-12, -a, 0}});
    }
    return shards;
}

} // namespace

// These strings repeat the first five keys in Write. A new toy has to be added in both places, or
// it is either written but not listed, or listed without a file.
const std::vector<std::string>& ThrownPrefabs::ThrownIds() {
    static const std::vector<std::string> ids = {"prefabs/thrown/Rock", "prefabs/thrown/Barrel",
                                                 "prefabs/thrown/LetterBlocks", "prefabs/thrown/Teddy",
                                                 "prefabs/thrown/Ball"};
    return ids;
}

// Each tree is built in full before the first file is appended. Entries already in the list are
// left alone.
void ThrownPrefabs::Write(std::vector<GeneratedFile>& files) {
    const std::vector<std::pair<std::string, Json>> prefabs = {
        {"prefabs/thrown/Rock", Rock()},
        {"prefabs/thrown/Barrel", Barrel()},
        {"prefabs/thrown/LetterBlocks", LetterBlocks()},
        {"prefabs/thrown/Teddy", Teddy()},
        {"prefabs/thrown/Ball", Ball()},
        {"prefabs/thrown/Bomb", Bomb()},
        {kBurst, Burst("ThrownBurst", 1.0, "#C9B9A6", "#F4EBDD")},
        {kBombBurst, Burst("ThrownBurstBomb", 1.8, "#FF9A3C", "#8C8AA0")},
        {"prefabs/effects/CoinFx", CoinFx()},
        {kCoin, Coin()},
        {kCoinText, CoinText()},
        {"prefabs/armor/BrokenPlateFront", Plate("BrokenPlateFront", Grid(-0.05))},
        {"prefabs/armor/BrokenPlateBack", Plate("BrokenPlateBack", Grid(0.05))},
        {"prefabs/armor/BrokenPlateHelmet", Plate("BrokenPlateHelmet", Helmet(), "Sphere")},
    };
    for (const auto& [id, root] : prefabs)
        files.push_back({id + ".prefab.json", std::string(kHeader) + JsonLayout::Dump(root) + "\n"});

    // The properties value starts as null and turns into an object at its first key, so _Color
    // comes first. Tiling is written only beside a texture and only when it differs from 1; the
    // Ball row is the one that gets it, with 2 across and 1 down.
    for (const Mat& m : Materials()) {
        Json props;
        props["_Color"] = Hex(m.colour);
        if (m.texture) {
            Json tex = {{"texture", m.texture}};
            if (m.tileX != 1)
                tex["scale"] = Json::array({m.tileX, 1});
            props["_MainTex"] = tex;
        }
        const Json doc = {{"shader", m.unlit ? "Unlit/Color" : "Standard"}, {"properties", props}};
        files.push_back({Material(m.name) + ".mat.json", std::string(kHeader) + doc.dump(2) + "\n"});
    }
}
