/*
 * Builds weapon content as JSON object trees and appends it to the caller's list as text files:
 * materials, the bomber's animation, effects, guns, bullets and one shop prefab per skin. Small
 * helpers create objects and attach children and components, the builder functions combine them,
 * and Write turns the finished trees into text. Objects refer to each other by plain strings, such
 * as a material name, a prefab id or a child path like Model/Muzzle, so a rename must be made
 * wherever that string is spelled. The skin tables feed both the materials and the models by
 * index.
 */
#include "tools/content_gen/WeaponPrefabs.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "tools/content_gen/JsonLayout.h"

namespace {

using Json = nlohmann::ordered_json;

// Put in front of each file written below. The results are therefore JSON with leading comment
// lines, and whatever parses them has to accept comments.
constexpr const char* kHeader =
    "// Written by tools/content_gen: change the generator and regenerate, not this file.\n";

// Layers the combat code and the breakables test by number.
constexpr int kGunBulletLayer = 26;
constexpr int kPumpkinBreakerLayer = 15; // destroy projectiles burst pumpkins hard
constexpr int kBulletLayer = 6;          // "Bullet": ignored by the rifle's ray

// The rifle rests at (1, -2.5, 1.4) under the camera; its model sits up and forward of that
// pivot so it shows in the lower right of a portrait screen.
const std::vector<double> kModelOffset = {-0.3, 1.5, 2.5};

// The mask keeps the value to six digits, so the hash sign, the digits and the terminator fill the
// eight bytes exactly. Leading zeros are kept: 0x00FF10 becomes "#00FF10".
std::string Hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFFu);
    return text;
}

// Scales each channel by itself, caps it at 255 and drops the fraction. With factor 0.75, 0xE0B04A
// becomes 0xA88437: 224 gives 168, 176 gives 132, and 74 gives 55.5, cut to 55. The factor must
// not be negative, because the result is converted to an unsigned number.
uint32_t Shade(uint32_t rgb, double factor) {
    auto channel = [&](int shift) {
        const double v = static_cast<double>((rgb >> shift) & 0xFFu) * factor;
        return static_cast<uint32_t>(v > 255 ? 255 : v) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// Used both for the reference inside a renderer and for the file path in Write, which keeps the
// two in step.
std::string Mat(const std::string& name) {
    return "materials/weapons/" + name;
}

// The skins' looks, matching the shop icons.
struct RifleLook {
    // Body colours the stock, receiver, grip and handguard, metal the barrel and scope tube, and
    // accent the magazine, muzzle, scope mount and the pattern.
    uint32_t body, metal, accent;
    int pattern; // 0 plain, 1 stripes, 2 blobs, 3 dots
};
// The row number is the skin number, which also appears in the material names (Rifle3Body) and the
// node names (Weapon3), so reordering rows changes which look a skin has. A row too many does not
// compile; a row too few does, and leaves a zeroed entry: black and plain.
constexpr std::array<RifleLook, WeaponPrefabs::kWeaponSkins> kRifles = {{{0xA0653A, 0x5E6B7A, 0x3D4752, 0},
                                                                         {0xEEF3F8, 0x9CC7E8, 0x5A7FA8, 1},
                                                                         {0x6E9A45, 0x4E5E3A, 0x3F6B2A, 2},
                                                                         {0xF59BC4, 0x9BE3C9, 0xE46FA6, 1},
                                                                         {0xF2C14E, 0xC98E1E, 0x7A4E12, 3},
                                                                         {0x2E2A4F, 0x39E5F2, 0x1B1836, 1},
                                                                         {0xF28A2E, 0x3A2A1E, 0xFFD27A, 3},
                                                                         {0x6A4BC4, 0x3A2A7A, 0xFFFFFF, 3}}};

struct RoundLook {
    // The casing colour also yields the darker rim, so the rim has no column of its own. Mark is
    // used by the decoration that kind selects; with kind 0 its material is still written but no
    // piece of the round uses it.
    uint32_t casing, tip, mark;
    int kind; // 0 none, 1 badge, 2 bolt, 3 heart, 4 flame, 5 rings
};
// Indexed by bullet skin under the same rules as the rifle table: the row number ends up in
// Round2Casing and Bullet2.
constexpr std::array<RoundLook, WeaponPrefabs::kBulletSkins> kRounds = {{{0xE0B04A, 0xC8733A, 0xC8733A, 0},
                                                                         {0xC9D3DE, 0x4A8FE0, 0x4A8FE0, 1},
                                                                         {0xE0524A, 0xF2C14E, 0xFFE066, 2},
                                                                         {0x6CCB6A, 0x2F6B3A, 0x2F6B3A, 1},
                                                                         {0x9B6BE0, 0xF59BC4, 0xFFFFFF, 3},
                                                                         {0xBFE9F5, 0xFFFFFF, 0xFFFFFF, 5},
                                                                         {0x3A3A48, 0xF28A2E, 0xF28A2E, 4},
                                                                         {0xFFF6E8, 0xF25C8A, 0xF25C8A, 5}}};

struct MatDef {
    std::string name;
    uint32_t colour;
    // Rows that name no shader are lit by the standard one.
    const char* shader = "Standard";
};

// Collects the three materials of each rifle skin, the four of each round and the fixed ones.
// Pieces ask for a material by name alone, so any name passed to Piece or ParticleRenderer needs
// an entry here, spelled the same way.
std::vector<MatDef> Materials() {
    std::vector<MatDef> list;
    for (std::size_t i = 0; i < kRifles.size(); ++i) {
        const std::string n = "Rifle" + std::to_string(i);
        list.push_back({n + "Body", kRifles[i].body});
        list.push_back({n + "Metal", kRifles[i].metal});
        list.push_back({n + "Accent", kRifles[i].accent});
    }
    for (std::size_t i = 0; i < kRounds.size(); ++i) {
        const std::string n = "Round" + std::to_string(i);
        list.push_back({n + "Casing", kRounds[i].casing});
        // Derived from the casing, so a recoloured round keeps a matching rim and neck.
        list.push_back({n + "Rim", Shade(kRounds[i].casing, 0.75)});
        list.push_back({n + "Tip", kRounds[i].tip});
        list.push_back({n + "Mark", kRounds[i].mark});
    }
    const std::vector<MatDef> fixed = {
        {"Lens", 0x8FE3FF, "Unlit/Color"},
        {"CannonIron", 0x4A4E5C},
        {"CannonMouth", 0x22232B},
        {"CannonWood", 0xB0703C},
        {"CannonGold", 0xF2C14E},
        {"CannonBall", 0x2E2F3A},
        {"BazookaTube", 0x7FA34A},
        {"BazookaDark", 0x5E7E36},
        {"BazookaRed", 0xE8504A},
        {"BazookaGrip", 0x5A4632},
        {"RocketBody", 0xF4F1EA},
        {"PlasmaBody", 0x7B4FD0},
        {"PlasmaDark", 0x4A3A7A},
        {"PlasmaGlow", 0x39E5F2, "Unlit/Color"},
        {"PlasmaCore", 0xD8FBFF, "Unlit/Color"},
        {"BomberBody", 0x8DA3B8},
        {"BomberWing", 0x5A6E82},
        {"BomberGlass", 0x8FE3FF},
        {"BomberMark", 0xE8504A},
        {"BomberProp", 0x3B2F4A},
        {"RemoteBody", 0xF2C14E},
        {"RemoteButton", 0xE8504A, "Unlit/Color"},
        // Effects.
        {"FxFlash", 0xFFD45A, "Particles/Standard Unlit"},
        {"FxBlood", 0xFF5C7A, "Particles/Standard Unlit"},
        {"FxFluff", 0xFFF3F6, "Particles/Standard Unlit"},
        {"FxFire", 0xFF8A2E, "Particles/Standard Unlit"},
        {"FxSmoke", 0xB3ADC0, "Particles/Standard Unlit"},
        {"FxSpark", 0xFFE066, "Particles/Standard Unlit"},
        {"FxPlasma", 0x8FF7FF, "Particles/Standard Unlit"},
    };
    list.insert(list.end(), fixed.begin(), fixed.end());
    return list;
}

// A drawn primitive.
Json Piece(const std::string& name, const char* mesh, const std::string& material, std::vector<double> pos,
           std::vector<double> scale, std::vector<double> rot = {}) {
    Json n = {{"name", name}};
    // An empty vector leaves the key out instead of writing zeros. An empty position, rotation or
    // scale therefore means "not stated", and a caller may still assign the key later, as
    // NormalBullet does with a round's rotation.
    if (!pos.empty())
        n["position"] = pos;
    if (!rot.empty())
        n["rotation"] = rot;
    if (!scale.empty())
        n["scale"] = scale;
    // Json::array spells out that this is a list. The library reads a braced list as an object
    // when all its items are pairs that start with a string, so bare braces can change meaning
    // when their contents change.
    n["components"] = Json::array({{{"type", "MeshFilter"}, {"mesh", std::string("meshes/") + mesh}},
                                   {{"type", "MeshRenderer"}, {"materials", {Mat(material)}}}});
    return n;
}

// An object that draws nothing: it groups children, marks a point or carries components that the
// caller adds.
Json Node(const std::string& name, std::vector<double> pos = {}, std::vector<double> rot = {}) {
    Json n = {{"name", name}};
    if (!pos.empty())
        n["position"] = pos;
    if (!rot.empty())
        n["rotation"] = rot;
    return n;
}

// The child is taken by value, so the parent holds its own tree. Changes made to the caller's
// variable afterwards do not reach the parent, which is why a model gets its pieces and muzzle
// before it is attached to a root.
void AddChild(Json& parent, Json child) {
    if (!parent.contains("children"))
        parent["children"] = Json::array();
    parent["children"].push_back(std::move(child));
}

// Appends behind any components already there. A node made by Piece keeps its mesh filter and
// renderer first, and additions such as BulletRotation follow them.
void AddComponent(Json& node, Json component) {
    if (!node.contains("components"))
        node["components"] = Json::array();
    node["components"].push_back(std::move(component));
}

// --- Rifle skins ---

// A sniper rifle along +z, about 4.8 long, its grip near the origin.
Json Rifle(int skin) {
    // These names have to match the ones Materials builds for the same skin.
    const std::string n = "Rifle" + std::to_string(skin);
    const std::string body = n + "Body", metal = n + "Metal", accent = n + "Accent";
    Json rifle = Node("Weapon" + std::to_string(skin));
    // A cylinder mesh is two units long along y before scaling, so the barrel's 1.1 makes 2.2
    // units, and the 90 degree turn about x lays it along z, from 0.45 to 2.65. The muzzle ends at
    // 2.82 and the stock pad at -1.97, which gives the length of about 4.8.
    for (Json p : {Piece("Stock", "Cube", body, {0, -0.08, -1.35}, {0.26, 0.48, 1.1}),
                   Piece("StockPad", "Cube", metal, {0, -0.08, -1.93}, {0.28, 0.52, 0.08}),
                   Piece("Receiver", "Cube", body, {0, 0.04, -0.2}, {0.3, 0.36, 1.3}),
                   Piece("Grip", "Cube", body, {0, -0.35, -0.55}, {0.2, 0.4, 0.22}),
                   Piece("Magazine", "Cube", accent, {0, -0.36, 0.05}, {0.18, 0.42, 0.3}),
                   Piece("Handguard", "Cube", body, {0, 0.04, 0.75}, {0.24, 0.26, 0.6}),
                   Piece("Barrel", "Cylinder", metal, {0, 0.1, 1.55}, {0.13, 1.1, 0.13}, {90, 0, 0}),
                   Piece("Muzzle", "Cylinder", accent, {0, 0.1, 2.7}, {0.2, 0.12, 0.2}, {90, 0, 0}),
                   Piece("ScopeTube", "Cylinder", metal, {0, 0.42, -0.1}, {0.2, 0.6, 0.2}, {90, 0, 0}),
                   Piece("ScopeFront", "Cylinder", metal, {0, 0.42, 0.55}, {0.28, 0.1, 0.28}, {90, 0, 0}),
                   Piece("ScopeLens", "Sphere", "Lens", {0, 0.42, 0.66}, {0.22, 0.22, 0.05}),
                   Piece("ScopeMount", "Cube", accent, {0, 0.27, -0.1}, {0.1, 0.12, 0.5})})
        AddChild(rifle, p);
    // The skin's pattern, on both sides of the woodwork.
    switch (kRifles[static_cast<std::size_t>(skin)].pattern) {
    // Stripes behind z = -0.5 wrap the stock, the others the receiver, and each takes the height
    // and centre of its part. They are 0.02 wider and taller than the part (0.28 against 0.26 on
    // the stock), so they stand out slightly on each side instead of flickering in the same plane.
    case 1:
        for (double z : {-1.65, -1.3, -0.95, -0.35, 0.1})
            AddChild(rifle, Piece("Stripe", "Cube", accent, {0, z < -0.5 ? -0.08 : 0.04, z},
                                  {z < -0.5 ? 0.28 : 0.32, z < -0.5 ? 0.5 : 0.38, 0.09}));
        break;
    // Flattened spheres are centred on the side faces, so about half of their thickness shows. The
    // stock ends at z = -0.8 and is 0.26 wide, hence x = 0.13 up to there and 0.15 for the wider
    // receiver. Blobs are stretched along the rifle: a size of 0.22 is 0.22 high and about 0.35
    // long.
    case 2:
        for (double side : {-1.0, 1.0})
            for (auto [y, z, s] : {std::array<double, 3>{-0.05, -1.55, 0.22},
                                   {-0.2, -1.05, 0.16},
                                   {0.1, -0.5, 0.18},
                                   {0.0, 0.2, 0.15},
                                   {0.05, 0.8, 0.14}})
                AddChild(rifle, Piece("Blob", "Sphere", accent, {side * (z < -0.8 ? 0.13 : 0.15), y, z},
                                      {0.03, s, s * 1.6}));
        break;
    // Places six small dots of one size on each side, using the same split between stock and
    // receiver as the blobs.
    case 3:
        for (double side : {-1.0, 1.0})
            for (auto [y, z] : {std::array<double, 2>{0.0, -1.6},
                                {-0.18, -1.25},
                                {0.02, -0.9},
                                {0.1, -0.45},
                                {-0.05, 0.0},
                                {0.05, 0.7}})
                AddChild(rifle, Piece("Dot", "Sphere", accent, {side * (z < -0.8 ? 0.13 : 0.15), y, z},
                                      {0.03, 0.09, 0.09}));
        break;
    default:
        break;
    }
    return rifle;
}

// --- Bullet skins ---

// A round standing on +y, 1.45 tall; the object itself draws the casing, so its renderer is the
// one the bullet shows and hides. Children are placed in the casing's half-size space.
Json Round(int skin) {
    const std::string n = "Round" + std::to_string(skin);
    const RoundLook& look = kRounds[static_cast<std::size_t>(skin)];
    // The name Bullet plus the skin number is what NormalBullet's paths look up. No position or
    // rotation is written here, so each user can orient the round: the flying bullet lays it down,
    // the shop leaves it upright.
    Json round = Piece("Bullet" + std::to_string(skin), "Cylinder", n + "Casing", {}, {0.5, 0.5, 0.5});
    // Pieces in round units, halved by the casing's scale.
    auto add = [&](const std::string& name, const char* mesh, const std::string& mat, std::vector<double> pos,
                   std::vector<double> scale, std::vector<double> rot = {}) {
        // Children inherit the casing's scale of 0.5, so values are doubled first: the nose at 0.5
        // is written as 1.0 and lands at 0.5 again. Keep that casing scale equal on all axes,
        // because an uneven one would skew turned pieces such as the bolt.
        for (double& v : pos)
            v *= 2;
        for (double& v : scale)
            v *= 2;
        AddChild(round, Piece(name, mesh, mat, pos, scale, rot));
    };
    // The nose is centred on the casing's top end at 0.5 and is 0.9 tall, so it reaches 0.95.
    // Measured from the casing's bottom at -0.5 that makes the 1.45.
    add("Nose", "Sphere", n + "Tip", {0, 0.5, 0}, {0.5, 0.9, 0.5});
    add("Rim", "Cylinder", n + "Rim", {0, -0.52, 0}, {0.56, 0.05, 0.56});
    add("Neck", "Cylinder", n + "Rim", {0, 0.38, 0}, {0.51, 0.03, 0.51});
    // The casing's radius is 0.25, so z = 0.25 and -0.25 put a thin mark on its surface at the
    // front and the back, visible from either side.
    for (double side : {-1.0, 1.0}) {
        const double z = side * 0.25;
        switch (look.kind) {
        case 1:
            add("Badge", "Sphere", n + "Mark", {0, -0.1, z}, {0.2, 0.2, 0.04});
            break;
        case 2:
            add("Bolt", "Cube", n + "Mark", {0, -0.1, z}, {0.07, 0.32, 0.04}, {0, 0, 28});
            break;
        case 3:
            // Two flat spheres form the upper lobes and a cube turned by 45 degrees supplies the
            // point below them.
            add("HeartLeft", "Sphere", n + "Mark", {-0.05, -0.05, z}, {0.12, 0.12, 0.04});
            add("HeartRight", "Sphere", n + "Mark", {0.05, -0.05, z}, {0.12, 0.12, 0.04});
            add("HeartTip", "Cube", n + "Mark", {0, -0.12, z}, {0.1, 0.1, 0.04}, {0, 0, 45});
            break;
        case 4:
            add("Flame", "Sphere", n + "Mark", {0, -0.15, z}, {0.14, 0.28, 0.04});
            break;
        default:
            break;
        }
    }
    // Rings run all the way round the casing, so they are added once, outside the loop over the
    // two sides, which would otherwise stack two copies in the same place.
    if (look.kind == 5)
        for (double y : {-0.3, 0.05})
            add("Ring", "Cylinder", n + "Mark", {0, y, 0}, {0.52, 0.05, 0.52});
    return round;
}

// --- Effects ---

Json Particles(double duration, double lifetime, double speed, double size, uint32_t colour, double gravity,
               int burst, double angle, bool playOnAwake) {
    // Splits 0xRRGGBB into channels from 0 to 1. The start colours passed in repeat the colour of
    // the matching Fx material, so a new effect colour has to be changed both here at the call and
    // in Materials.
    const double r = static_cast<double>((colour >> 16) & 0xFF) / 255.0;
    const double g = static_cast<double>((colour >> 8) & 0xFF) / 255.0;
    const double b = static_cast<double>(colour & 0xFF) / 255.0;
    // Keeps three decimals so the files stay short: 0xD4 is 212 / 255 = 0.83137 and becomes 0.831.
    // Adding 0.5 before the cut rounds correctly only for values that are not negative, which
    // colour channels are.
    auto round3 = [](double v) { return static_cast<double>(static_cast<int>(v * 1000 + 0.5)) / 1000; };
    // The whole effect is a single burst at time 0, with no steady emission and no loop. The
    // particle limit is twice the burst, so an effect played again while its last particles are
    // still alive has room for a second full burst.
    return {{"type", "ParticleSystem"},   {"duration", duration},
            {"looping", false},           {"playOnAwake", playOnAwake},
            {"startLifetime", lifetime},  {"startSpeed", speed},
            {"startSize", size},          {"startColor", Json::array({round3(r), round3(g), round3(b), 1})},
            {"gravityModifier", gravity}, {"maxParticles", burst * 2},
            {"rateOverTime", 0},          {"bursts", Json::array({{{"time", 0}, {"count", burst}}})},
            {"shapeAngle", angle}};
}

Json ParticleRenderer(const std::string& material) {
    return {{"type", "ParticleSystemRenderer"}, {"material", Mat(material)}};
}

// An emitter child whose cone points along the effect's up axis.
Json Emitter(const std::string& name, Json system, const std::string& material) {
    // A particle cone opens along its own +z, and -90 degrees about x turns that to +y.
    Json n = Node(name, {}, {-90, 0, 0});
    AddComponent(n, std::move(system));
    AddComponent(n, ParticleRenderer(material));
    return n;
}

Json MuzzleFlash() {
    Json root = Node("MuzzleFlash");
    // Played by the gun on every shot; it is part of the gun, so it never leaves by itself.
    AddComponent(root, Particles(0.1, 0.12, 4, 0.5, 0xFFD45A, 0, 14, 18, false));
    AddComponent(root, ParticleRenderer("FxFlash"));
    return root;
}

// The root only carries AutoDestructorFX, and both emitters start by themselves. Spray is fast and
// pulled down by gravity, while fluff is slower, lighter and lives longer, so it lingers after the
// spray.
Json Blood() {
    Json root = Node("Blood");
    AddComponent(root, {{"type", "AutoDestructorFX"}});
    AddChild(root, Emitter("Spray", Particles(0.2, 0.6, 7, 0.45, 0xFF5C7A, 1.2, 24, 40, true), "FxBlood"));
    AddChild(root, Emitter("Fluff", Particles(0.2, 0.9, 3, 0.7, 0xFFF3F6, 0.3, 10, 70, true), "FxFluff"));
    return root;
}

Json Explosion() {
    Json root = Node("Explosion");
    AddComponent(root, {{"type", "AutoDestructorFX"}});
    AddChild(root, Emitter("Fire", Particles(0.2, 0.5, 9, 2.2, 0xFF8A2E, 0, 36, 80, true), "FxFire"));
    // Negative gravity makes the smoke drift upwards. With a lifetime of 1.3 it outlasts the fire
    // and the sparks, so it sets how long the effect stays visible.
    AddChild(root, Emitter("Smoke", Particles(0.3, 1.3, 3.5, 3.2, 0xB3ADC0, -0.15, 18, 70, true), "FxSmoke"));
    AddChild(root, Emitter("Sparks", Particles(0.2, 0.7, 14, 0.35, 0xFFE066, 1.5, 30, 60, true), "FxSpark"));
    return root;
}

// Pops up from scale 0 and floats away over a head shot.
Json HeadShotLabel() {
    Json root = {{"name", "HeadShotLabel"}, {"scale", {0, 0, 0}}};
    AddComponent(root, {{"type", "TextMesh"},
                        {"text", "HEADSHOT x2"},
                        {"fontSize", 64},
                        {"characterSize", 0.2},
                        {"anchor", "MiddleCenter"},
                        {"alignment", "Center"},
                        {"color", {1, 0.84, 0.2, 1}},
                        {"faceCamera", true}});
    return root;
}

// --- Guns ---

struct GunPose {
    // Copied by GunRoot into the gun component's loadBulletPos and loadBulletRot.
    std::vector<double> loadPos, loadRot;
};
// Compared with the root position that GunRoot writes, this is 0.25 to the right, 0.8 lower and
// 0.4 further back, with a tilt. The plasma gun uses it as well; the other destroy guns use the
// heavy pose.
const GunPose kRiflePose = {{1.25, -3.3, 1.0}, {-22, 12, 8}};
const GunPose kHeavyPose = {{1.2, -3.4, 0.9}, {-18, 8, 6}};

// Adds what all the guns share. The two fire paths count on the caller attaching a child named
// Model that holds the result of Muzzle; with other names they would lead nowhere. The component
// arrives by value, so fields special to one gun must be set before this call.
Json GunRoot(const std::string& name, Json component, const GunPose& pose, const std::string& bullet) {
    component["loadBulletPos"] = pose.loadPos;
    component["loadBulletRot"] = pose.loadRot;
    component["fireFxTrans"] = "Model/Muzzle";
    component["fireFx"] = "Model/Muzzle/MuzzleFlash";
    component["bullet"] = bullet;
    Json root = {{"name", name}, {"position", {1, -2.5, 1.4}}};
    AddComponent(root, std::move(component));
    return root;
}

Json Muzzle(std::vector<double> pos) {
    Json muzzle = Node("Muzzle", std::move(pos));
    // The flash is referenced as a prefab instead of being copied in, so all guns share one
    // definition. Its name here is the last part of the fireFx path.
    AddChild(muzzle, {{"name", "MuzzleFlash"}, {"prefab", WeaponPrefabs::Effect("MuzzleFlash")}});
    return muzzle;
}

Json NormalGun() {
    Json gun = {{"type", "NormalGun"},
                {"shootForce", 260},
                {"x2Template", WeaponPrefabs::Effect("HeadShotLabel")},
                {"bloodFx", WeaponPrefabs::Effect("Blood")},
                {"exploreFx", WeaponPrefabs::Effect("Explosion")}};
    Json skins = Json::array();
    Json model = Node("Model", kModelOffset, {0, -3, 0});
    // All skins are built into one gun and only skin 0 starts active. The path list grows in the
    // same loop, so its index equals the skin number.
    for (int i = 0; i < WeaponPrefabs::kWeaponSkins; ++i) {
        Json rifle = Rifle(i);
        if (i != 0)
            rifle["active"] = false;
        AddChild(model, rifle);
        skins.push_back("Model/Weapon" + std::to_string(i));
    }
    // Level with the barrel at y = 0.1 and just in front of the muzzle piece, which ends at z =
    // 2.82.
    AddChild(model, Muzzle({0, 0.1, 2.9}));
    // Has to come before GunRoot, which takes its own copy of the component.
    gun["gunList"] = skins;
    Json root = GunRoot("NormalGun", gun, kRiflePose, WeaponPrefabs::Bullet("Normal"));
    AddChild(root, model);
    return root;
}

// One word ties the parts together: "Cannon" becomes the destroyGunType, the root name CannonGun
// and the id of the bullet prefab. Write must therefore emit a bullet under the same word.
Json DestroyGunRoot(const std::string& type, const GunPose& pose, Json model) {
    Json gun = {{"type", "DestroyGun"}, {"destroyGunType", type}};
    Json root = GunRoot(type + "Gun", gun, pose, WeaponPrefabs::Bullet(type));
    AddChild(root, std::move(model));
    return root;
}

Json CannonGun() {
    Json model = Node("Model", {-0.4, 1.4, 1.8}, {0, -3, 0});
    // The barrel is 3 units long, from z = -0.9 to 2.1, with the breech ball closing the back and
    // the lip sitting on the front. Wheels and hubs are turned about z instead of x, which lays
    // their axles across the gun.
    for (Json p :
         {Piece("Barrel", "Cylinder", "CannonIron", {0, 0.15, 0.6}, {0.7, 1.5, 0.7}, {90, 0, 0}),
          Piece("Breech", "Sphere", "CannonIron", {0, 0.15, -0.9}, {0.8, 0.8, 0.8}),
          Piece("Lip", "Cylinder", "CannonIron", {0, 0.15, 2.1}, {0.9, 0.12, 0.9}, {90, 0, 0}),
          Piece("Mouth", "Cylinder", "CannonMouth", {0, 0.15, 2.2}, {0.55, 0.04, 0.55}, {90, 0, 0}),
          Piece("Band", "Cylinder", "CannonGold", {0, 0.15, 0.9}, {0.76, 0.06, 0.76}, {90, 0, 0}),
          Piece("Carriage", "Cube", "CannonWood", {0, -0.35, -0.4}, {0.9, 0.35, 1.6}),
          Piece("WheelLeft", "Cylinder", "CannonWood", {-0.6, -0.55, -0.3}, {0.9, 0.08, 0.9}, {0, 0, 90}),
          Piece("WheelRight", "Cylinder", "CannonWood", {0.6, -0.55, -0.3}, {0.9, 0.08, 0.9}, {0, 0, 90}),
          Piece("HubLeft", "Cylinder", "CannonGold", {-0.66, -0.55, -0.3}, {0.25, 0.04, 0.25}, {0, 0, 90}),
          Piece("HubRight", "Cylinder", "CannonGold", {0.66, -0.55, -0.3}, {0.25, 0.04, 0.25}, {0, 0, 90})})
        AddChild(model, p);
    AddChild(model, Muzzle({0, 0.15, 2.3}));
    return DestroyGunRoot("Cannon", kHeavyPose, model);
}

Json BazookaGun() {
    Json model = Node("Model", {-0.35, 1.7, 1.6}, {0, -3, 0});
    // The tube is 4 units long, from z = -1.6 to 2.4, with a wider collar at each end. The front
    // collar ends at 2.5, where the muzzle is placed.
    for (Json p : {Piece("Tube", "Cylinder", "BazookaTube", {0, 0, 0.4}, {0.45, 2.0, 0.45}, {90, 0, 0}),
                   Piece("Front", "Cylinder", "BazookaDark", {0, 0, 2.35}, {0.6, 0.15, 0.6}, {90, 0, 0}),
                   Piece("Back", "Cylinder", "BazookaDark", {0, 0, -1.6}, {0.62, 0.2, 0.62}, {90, 0, 0}),
                   Piece("BandFront", "Cylinder", "BazookaRed", {0, 0, 1.4}, {0.47, 0.06, 0.47}, {90, 0, 0}),
                   Piece("BandBack", "Cylinder", "BazookaRed", {0, 0, -0.6}, {0.47, 0.06, 0.47}, {90, 0, 0}),
                   Piece("Grip", "Cube", "BazookaGrip", {0, -0.42, 0.1}, {0.16, 0.5, 0.22}),
                   Piece("Sight", "Cube", "BazookaDark", {0, 0.32, 0.7}, {0.12, 0.2, 0.3}),
                   Piece("Tip", "Sphere", "BazookaRed", {0, 0, 2.2}, {0.3, 0.3, 0.3})})
        AddChild(model, p);
    AddChild(model, Muzzle({0, 0, 2.5}));
    return DestroyGunRoot("Bazooka", kHeavyPose, model);
}

Json PlasmaGun() {
    Json model = Node("Model", {-0.35, 1.6, 1.8}, {0, -3, 0});
    // The coils are 0.58 wide around a body of 0.55, so they show as thin glowing rings. The core
    // ball ends at z = 1.9, exactly where the muzzle sits.
    for (Json p : {Piece("Body", "Capsule", "PlasmaBody", {0, 0.05, 0.2}, {0.55, 1.3, 0.55}, {90, 0, 0}),
                   Piece("Grip", "Cube", "PlasmaDark", {0, -0.45, -0.4}, {0.22, 0.6, 0.3}),
                   Piece("Emitter", "Cylinder", "PlasmaDark", {0, 0.05, 1.55}, {0.42, 0.2, 0.42}, {90, 0, 0}),
                   Piece("CoilA", "Cylinder", "PlasmaGlow", {0, 0.05, -0.5}, {0.58, 0.05, 0.58}, {90, 0, 0}),
                   Piece("CoilB", "Cylinder", "PlasmaGlow", {0, 0.05, 0.0}, {0.58, 0.05, 0.58}, {90, 0, 0}),
                   Piece("CoilC", "Cylinder", "PlasmaGlow", {0, 0.05, 0.5}, {0.58, 0.05, 0.58}, {90, 0, 0}),
                   Piece("Core", "Sphere", "PlasmaCore", {0, 0.05, 1.75}, {0.3, 0.3, 0.3}),
                   Piece("Fin", "Cube", "PlasmaDark", {0, 0.4, -0.2}, {0.06, 0.3, 0.8})})
        AddChild(model, p);
    AddChild(model, Muzzle({0, 0.05, 1.9}));
    return DestroyGunRoot("Plasma", kRiflePose, model);
}

// The bomber is called in by a toy radio.
Json B52Gun() {
    Json model = Node("Model", {-0.3, 1.5, 1.7}, {-10, -6, 0});
    for (Json p :
         {Piece("Body", "Cube", "RemoteBody", {0, 0, 0}, {0.7, 0.35, 1.0}),
          Piece("Panel", "Cube", "BomberWing", {0, 0.18, 0.1}, {0.55, 0.04, 0.6}),
          Piece("Button", "Cylinder", "RemoteButton", {0, 0.22, 0.15}, {0.25, 0.05, 0.25}),
          Piece("Antenna", "Cylinder", "BomberProp", {0.25, 0.6, 0.4}, {0.05, 0.6, 0.05}),
          Piece("AntennaTip", "Sphere", "RemoteButton", {0.25, 1.22, 0.4}, {0.12, 0.12, 0.12}),
          Piece("Plane", "Capsule", "BomberBody", {-0.12, 0.24, -0.25}, {0.08, 0.18, 0.08}, {90, 0, 0}),
          Piece("PlaneWing", "Cube", "BomberWing", {-0.12, 0.24, -0.22}, {0.34, 0.02, 0.06})})
        AddChild(model, p);
    // There is no barrel here, so the muzzle is placed at the antenna's tip and the flash appears
    // there.
    AddChild(model, Muzzle({0.25, 1.25, 0.4}));
    return DestroyGunRoot("B52", kHeavyPose, model);
}

// --- Bullets ---

Json Rigidbody(bool kinematic, double mass) {
    // Gravity follows from the kinematic flag: a body moved by physics falls unless the caller
    // changes useGravity afterwards, and a kinematic one has it switched off.
    return {{"type", "Rigidbody"},
            {"mass", mass},
            {"drag", 0},
            {"angularDrag", 0.05},
            {"isKinematic", kinematic},
            {"useGravity", !kinematic}};
}

Json NormalBullet() {
    Json root = {{"name", "NormalBullet"}, {"layer", kGunBulletLayer}};
    Json skins = Json::array();
    Json model = {{"name", "Model"}, {"scale", {1.5, 1.5, 1.5}}};
    // Works like the gun's skins: one active round, the rest hidden, and a path list in skin
    // order. CurrentBullet below names Model/Bullet0, so the first round must be the one left
    // active.
    for (int i = 0; i < WeaponPrefabs::kBulletSkins; ++i) {
        Json round = Round(i);
        // Rounds are built standing on +y; a quarter turn about x points the nose along +z.
        round["rotation"] = {90, 0, 0}; // nose along the flight
        if (i != 0)
            round["active"] = false;
        AddComponent(round, {{"type", "BulletRotation"}});
        AddChild(model, round);
        skins.push_back("Model/Bullet" + std::to_string(i));
    }
    AddComponent(root, {{"type", "NormalBullet"},
                        {"bloodFx", WeaponPrefabs::Effect("Blood")},
                        {"exploreFx", WeaponPrefabs::Effect("Explosion")},
                        {"BulletRigid", "."},
                        {"Damage", 30},
                        {"bulletList", skins},
                        {"BulletCam", "BulletCam"},
                        {"CurrentBullet", "Model/Bullet0"}});
    // Straight flight: the ray already decided the hit, and the last shot's bullet must reach it.
    Json body = Rigidbody(false, 1);
    // Overrides what Rigidbody derived, so the bullet is moved by physics but does not drop on its
    // way.
    body["useGravity"] = false;
    AddComponent(root, body);
    // Direction 2 is the z axis, along the flight. The radius fits the drawn casing: 0.25 times
    // the model's scale of 1.5 is 0.375. The capsule reaches from z = -1.0 to 1.2.
    AddComponent(root, {{"type", "CapsuleCollider"},
                        {"center", {0, 0, 0.1}},
                        {"radius", 0.38},
                        {"height", 2.2},
                        {"direction", 2}});
    AddChild(root, model);
    // Shown only in the last shot: the camera starts behind the bullet and glides to the side view.
    // It draws over the main camera, the level and the last-shot layer, which the main camera
    // leaves out.
    // The rig is scaled down so that its side view (authored in the camera controller, 17 left
    // and 10 ahead) frames the bullet from a few metres rather than from inside a house.
    Json rig = {{"name", "BulletCam"}, {"active", false}, {"scale", {0.25, 0.25, 0.25}}};
    // The camera path is written from the prefab's root, not from the rig that carries this
    // component.
    AddComponent(rig, {{"type", "BulletCameraController"}, {"bulletCam", "BulletCam/Camera"}});
    Json cam = Node("Camera", {0, 3.6, -18}, {6, 0, 0}); // 0.9 above and 4.5 behind the bullet
    // A culling mask of -1 has all bits set, so this camera draws every layer.
    AddComponent(cam, {{"type", "Camera"},
                       {"fieldOfView", 50},
                       {"nearClipPlane", 0.1},
                       {"farClipPlane", 600},
                       {"depth", 2},
                       {"cullingMask", -1}});
    AddChild(rig, cam);
    AddChild(root, rig);
    return root;
}

// A destroy projectile: kinematic while it flies, with a solid core. Bricks and hostages carry
// triggers of their own; a wider trigger on the projectile would reach a monster or the ground
// before the core does, and its trigger rule would park the projectile without the hit.
Json DestroyBulletRoot(const std::string& type, double damage, double coreRadius = 0) {
    Json root = {{"name", type + "Bullet"}, {"layer", kPumpkinBreakerLayer}};
    // The component type is built from the same word as the name, so the word has to match an
    // existing bullet component.
    AddComponent(root, {{"type", type + "Bullet"},
                        {"bloodFx", WeaponPrefabs::Effect("Blood")},
                        {"exploreFx", WeaponPrefabs::Effect("Explosion")},
                        {"BulletRigid", "."},
                        {"Damage", damage}});
    AddComponent(root, Rigidbody(true, 2));
    // With no radius given the root gets no collider at all. B52Bullet relies on this, because its
    // volumes must move with the animated child.
    if (coreRadius <= 0)
        return root;
    AddComponent(root, {{"type", "SphereCollider"}, {"radius", coreRadius}});
    return root;
}

Json CannonBullet() {
    // The collider radius of 0.7 matches the drawn ball, which is 1.4 across.
    Json root = DestroyBulletRoot("Cannon", 100, 0.7);
    Json model = Node("Model");
    // BulletRotation sits on the model, not on the root that holds the rigidbody, so the visible
    // ball can turn without turning the body that flies.
    AddComponent(model, {{"type", "BulletRotation"}});
    AddChild(model, Piece("Ball", "Sphere", "CannonBall", {}, {1.4, 1.4, 1.4}));
    AddChild(model, Piece("Shine", "Sphere", "Lens", {-0.3, 0.35, -0.45}, {0.3, 0.2, 0.1}));
    AddChild(root, model);
    return root;
}

Json BazookaBullet() {
    Json root = DestroyBulletRoot("Bazooka", 100, 0.5);
    // The rocket spins about its flight axis.
    Json model = Node("Model", {}, {90, 0, 0});
    AddComponent(model, {{"type", "BulletRotation"}});
    // The rocket is modelled upright, nose at +y, and its model node lays it along the flight. The
    // two thin fin plates cross at the tail and read as four fins.
    for (Json p : {Piece("Body", "Cylinder", "RocketBody", {0, -0.2, 0}, {0.45, 0.7, 0.45}),
                   Piece("Nose", "Sphere", "BazookaRed", {0, 0.5, 0}, {0.45, 0.8, 0.45}),
                   Piece("FinA", "Cube", "BazookaRed", {0, -0.7, 0}, {0.9, 0.35, 0.05}),
                   Piece("FinB", "Cube", "BazookaRed", {0, -0.7, 0}, {0.05, 0.35, 0.9}),
                   Piece("Band", "Cylinder", "BazookaTube", {0, 0.15, 0}, {0.47, 0.05, 0.47})})
        AddChild(model, p);
    AddChild(root, model);
    // A puff of smoke at launch.
    Json trail = Node("Trail", {0, 0, -1}, {0, 180, 0});
    // The trail node is turned half round, so the smoke leaves backwards. It hangs on the root and
    // not on the model, which keeps it out of the rocket's spin.
    AddComponent(trail, Particles(0.3, 0.8, 2, 0.8, 0xB3ADC0, -0.1, 16, 25, true));
    AddComponent(trail, ParticleRenderer("FxSmoke"));
    AddChild(root, trail);
    return root;
}

Json PlasmaBullet() {
    // The plasma shot is a ray; this bullet only goes back to the pool.
    Json root = {{"name", "PlasmaBullet"}, {"layer", kBulletLayer}};
    // Written out in full instead of through DestroyBulletRoot, because it needs a different
    // layer, half the mass and a trigger in place of a solid core.
    AddComponent(root, {{"type", "PlasmaBullet"},
                        {"bloodFx", WeaponPrefabs::Effect("Blood")},
                        {"exploreFx", WeaponPrefabs::Effect("Explosion")},
                        {"BulletRigid", "."},
                        {"Damage", 100}});
    AddComponent(root, Rigidbody(true, 1));
    AddComponent(root, {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.3}});
    AddChild(root, Piece("Orb", "Sphere", "PlasmaCore", {}, {0.5, 0.5, 0.5}));
    Json glow = Node("Glow");
    AddComponent(glow, Particles(0.2, 0.4, 1.5, 0.6, 0x8FF7FF, 0, 12, 90, true));
    AddComponent(glow, ParticleRenderer("FxPlasma"));
    AddChild(root, glow);
    return root;
}

// This id serves twice: the controller refers to the clip by it, and Write adds the suffix to get
// the file's path.
constexpr const char* kBomberClip = "anim/weapons/B52Flight";
constexpr const char* kBomberController = "anim/weapons/B52";
// Sets the clip's length, its last key and the return to the pool together. The keys at 1.2 and
// 2.4 are fixed numbers, so the value has to stay above 2.4 to keep the keys in order.
constexpr double kBomberFlight = 3.0; // seconds from the camera to the end of the run

// The bomber flies down the line of fire from above the camera and dives at the far end; the
// projectile's base step smashes the blocks it passes.
Json B52Bullet() {
    Json root = DestroyBulletRoot("B52", 100); // the flying child carries the volumes
    AddComponent(root, {{"type", "Animator"}, {"controller", kBomberController}});
    // A bomber that never touches anything still goes back to the pool after its run.
    AddComponent(root, {{"type", "AutoDestructor"},
                        {"timeDestroy", kBomberFlight + 0.5},
                        {"isPutToPool", true},
                        {"typeDestroy", "PutToPool"}});
    // The clip moves this child by the path "Bomber", so the name must stay. Its position equals
    // the clip's first key, which avoids a jump when the animation starts. The layer is stated
    // again because each object has its own.
    Json bomber = {{"name", "Bomber"}, {"layer", kPumpkinBreakerLayer}, {"position", {0, 4, 3}}};
    // The solid box lies inside a larger trigger that reaches 1 unit further at the sides, front
    // and back, and 0.8 above and below. Both sit on the moving child, so they follow the
    // animation while the root stays behind.
    AddComponent(bomber, {{"type", "BoxCollider"}, {"size", {9, 1.4, 7}}});
    AddComponent(bomber, {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {11, 3, 9}}});
    for (Json p : {Piece("Fuselage", "Capsule", "BomberBody", {0, 0, 0}, {1.3, 3.4, 1.3}, {90, 0, 0}),
                   Piece("Cockpit", "Sphere", "BomberGlass", {0, 0.45, 2.3}, {0.8, 0.6, 1.2}),
                   Piece("Wings", "Cube", "BomberWing", {0, 0, 0.4}, {10, 0.18, 1.8}),
                   Piece("Tail", "Cube", "BomberWing", {0, 0.2, -3}, {3.6, 0.14, 0.9}),
                   Piece("Fin", "Cube", "BomberWing", {0, 0.9, -3}, {0.14, 1.5, 0.9}),
                   Piece("MarkLeft", "Cylinder", "BomberMark", {-3.2, 0.1, 0.4}, {0.8, 0.02, 0.8}),
                   Piece("MarkRight", "Cylinder", "BomberMark", {3.2, 0.1, 0.4}, {0.8, 0.02, 0.8})})
        AddChild(bomber, p);
    for (double x : {-3.6, -1.8, 1.8, 3.6}) {
        AddChild(bomber,
                 Piece("Engine", "Cylinder", "BomberWing", {x, -0.25, 0.9}, {0.45, 0.5, 0.45}, {90, 0, 0}));
        // The hub sits 0.05 ahead of the engine, whose front is at z = 1.4. The turn about x lays
        // the hub's own y axis along the flight, and the blades are a child, so they turn with it.
        Json prop = Node("Propeller", {x, -0.25, 1.45}, {90, 0, 0});
        AddComponent(prop, {{"type", "BulletRotation"}});
        AddChild(prop, Piece("Blades", "Cube", "BomberProp", {}, {1.4, 0.05, 0.16}));
        AddChild(bomber, prop);
    }
    AddChild(root, bomber);
    return root;
}

// Distance grows by 42 units in the first 1.2 seconds, 50 in the next 1.2 and 30 in the last 0.6,
// so the plane speeds up from 35 to 50 units a second. The height falls from 4 to -4 while the
// nose tips down to 14 degrees, which makes the final dive.
std::string ClipBytes() {
    // Along the aim (local +z), a little above the line of fire, then down into it.
    const Json doc = {
        {"name", "B52Flight"},
        {"length", kBomberFlight},
        {"loop", false},
        {"frameRate", 30},
        {"curves", Json::array({{{"path", "Bomber"},
                                 {"position", Json::array({{{"t", 0}, {"v", {0, 4, 3}}},
                                                           {{"t", 1.2}, {"v", {0, 3, 45}}},
                                                           {{"t", 2.4}, {"v", {0, 0.5, 95}}},
                                                           {{"t", kBomberFlight}, {"v", {0, -4, 125}}}})},
                                 {"euler", Json::array({{{"t", 0}, {"v", {0, 0, 0}}},
                                                        {{"t", 1.2}, {"v", {2, 0, -6}}},
                                                        {{"t", 2.4}, {"v", {6, 0, 4}}},
                                                        {{"t", kBomberFlight}, {"v", {14, 0, 0}}}})}}})}};
    return std::string(kHeader) + "// The bomber's run down the line of fire.\n" + JsonLayout::Dump(doc) +
           "\n";
}

// A single default state with no parameters or transitions: the flight starts as soon as the
// animator does. Since the clip does not loop, one start gives one run.
std::string ControllerBytes() {
    const Json doc = {
        {"parameters", Json::array()},
        {"layers", Json::array({{{"name", "Base"},
                                 {"defaultState", "Flight"},
                                 {"states", Json::array({{{"name", "Flight"}, {"clip", kBomberClip}}})}}})}};
    return std::string(kHeader) + "// The bomber plays its run once each time it is spawned.\n" +
           JsonLayout::Dump(doc) + "\n";
}

} // namespace

void WeaponPrefabs::Write(std::vector<GeneratedFile>& files) {
    // Emits the materials first, but the order of files carries no meaning in the code here, since
    // references are by id and not by position in the list.
    for (const MatDef& m : Materials()) {
        const Json doc = {{"shader", m.shader}, {"properties", {{"_Color", Hex(m.colour)}}}};
        files.push_back({Mat(m.name) + ".mat.json", std::string(kHeader) + doc.dump(2) + "\n"});
    }
    files.push_back({std::string(kBomberClip) + ".clip.json", ClipBytes()});
    files.push_back({std::string(kBomberController) + ".controller.json", ControllerBytes()});

    // The suffix is added only here. Other prefabs refer to this one by the bare id, so Effect,
    // Gun and Bullet give the same string for the reference and for the file.
    auto prefab = [&](const std::string& id, const Json& root) {
        files.push_back({id + ".prefab.json", std::string(kHeader) + JsonLayout::Dump(root) + "\n"});
    };
    prefab(Effect("MuzzleFlash"), MuzzleFlash());
    prefab(Effect("Blood"), Blood());
    prefab(Effect("Explosion"), Explosion());
    prefab(Effect("HeadShotLabel"), HeadShotLabel());
    prefab(Gun("Normal"), NormalGun());
    prefab(Gun("Cannon"), CannonGun());
    prefab(Gun("Bazooka"), BazookaGun());
    prefab(Gun("Plasma"), PlasmaGun());
    prefab(Gun("B52"), B52Gun());
    prefab(Bullet("Normal"), NormalBullet());
    prefab(Bullet("Cannon"), CannonBullet());
    prefab(Bullet("Bazooka"), BazookaBullet());
    prefab(Bullet("Plasma"), PlasmaBullet());
    prefab(Bullet("B52"), B52Bullet());
    // The shop's turntable shows each skin on its own.
    for (int i = 0; i < kWeaponSkins; ++i) {
        // Built anew for each skin, so it has neither the model's offset nor the inactive flag
        // that NormalGun gives to all but the first rifle.
        Json rifle = Rifle(i);
        rifle["rotation"] = {0, 90, 0}; // side on
        prefab(ShopWeapon(i), rifle);
    }
    for (int i = 0; i < kBulletSkins; ++i)
        prefab(ShopBullet(i), Round(i));
}
