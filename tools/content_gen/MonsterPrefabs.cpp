/*
 * Generates the monster content: materials, Titan textures and one prefab per row of the kind
 * table. Each prefab holds two bodies at the same place and scale: a drawn Model whose pieces hang
 * on animated bones, and a Puppet of ragdoll bodies with colliders and dormant twins of those
 * pieces. The builder makes both from shared bone and part tables and records node paths as it
 * goes. The class component is made last and refers to nodes by those paths, so node, material and
 * texture names are links that must change together.
 */
#include "tools/content_gen/MonsterPrefabs.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/content_gen/AnimationSet.h"
#include "tools/content_gen/Canvas.h"
#include "tools/content_gen/JsonLayout.h"
#include "tools/content_gen/SoftToyRig.h"

namespace {

using Json = nlohmann::ordered_json;
using Rig = SoftToyRig;
using S = Shapes;

// Put before the JSON of the materials and prefabs. The `//` line is not plain JSON, so these
// files need a reader that accepts comments.
constexpr const char* kHeader =
    "// Written by tools/content_gen: change the generator and regenerate, not this file.\n";

// Layers the game tests by number (content/layers.json).
constexpr int kBodyPartLayer = 14;
// For the Puppet node itself; the bodies under it use kBodyPartLayer, as does the monster's root.
constexpr int kRagdollLayer = 13;
// For the dormant twins, which tells pieces that have flown off from the bodies of the ragdoll.
constexpr int kFlyingPartLayer = 10;
// For the plates and the helmet, which tells armour from the body part behind it.
constexpr int kArmourLayer = 21;

// Model units: the hips bone at the origin, the feet on y = -kHipHeight, the crown near 1.75.
constexpr double kHipHeight = 0.55;
// With kHipHeight this sets the heights in Build: at size 1 the hips are 0.55 up and the top is at
// 0.55 + 1.76 = 2.31.
constexpr double kCrown = 1.76;

struct V3 {
    double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Keeps four decimals so that floating-point noise does not reach the files. A tiny negative such
// as -0.00001 rounds to -0.0, which the last line turns into 0.0 so that no "-0.0" is written.
double Round(double v) {
    const double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;
}
Json Arr(V3 v) {
    return Json::array({Round(v.x), Round(v.y), Round(v.z)});
}

// The buffer holds exactly '#', six digits and the terminator. The mask drops bits above 24, which
// would make the text longer and get it cut off.
std::string Hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFFu);
    return text;
}
// Moves each channel towards white for a positive amount and towards black for a negative one.
// 0x2EC4B6 at -0.35 gives 46, 196 and 182 times 0.65, rounded to 30, 127 and 118: 0x1E7F76. The
// clamp covers amounts beyond -1 and 1.
uint32_t Shade(uint32_t rgb, double amount) {
    auto ch = [&](int shift) {
        const double c = static_cast<double>((rgb >> shift) & 0xFF);
        const double v = amount >= 0 ? c + (255 - c) * amount : c * (1 + amount);
        return static_cast<uint32_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
    };
    return (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

// Prefabs refer to a material by this id and AddMaterial adds `.mat.json` to the same id for the
// file, so the two stay in step.
std::string MaterialId(const std::string& name) {
    return "materials/monsters/" + name;
}
std::string TextureId(const std::string& name) {
    return "textures/monsters/" + name;
}

// --- Nodes ---

Json Node(const std::string& name, V3 pos = {}, V3 rot = {}, V3 scale = {1, 1, 1}) {
    // Default transforms are left out of the file. The tests read the values before rounding, so a
    // minute offset still writes its field, as zeros.
    Json n = {{"name", name}};
    if (pos.x != 0 || pos.y != 0 || pos.z != 0)
        n["position"] = Arr(pos);
    if (rot.x != 0 || rot.y != 0 || rot.z != 0)
        n["rotation"] = Arr(rot);
    if (scale.x != 1 || scale.y != 1 || scale.z != 1)
        n["scale"] = Arr(scale);
    return n;
}
// The array is made on first use, so a node without components has no such field. AddChild works
// the same way.
void AddComponent(Json& n, Json component) {
    if (!n.contains("components"))
        n["components"] = Json::array();
    n["components"].push_back(std::move(component));
}
void AddChild(Json& n, Json child) {
    if (!n.contains("children"))
        n["children"] = Json::array();
    n["children"].push_back(std::move(child));
}
// The scale sits on the node that is returned, so anything added under it is stretched too.
// IntactPiece avoids this with an unscaled parent, JetPack by dividing the scale out.
Json Drawn(const std::string& name, const char* primitive, const std::string& material, V3 pos, V3 scale,
           V3 rot = {}) {
    Json n = Node(name, pos, rot, scale);
    AddComponent(n, {{"type", "MeshFilter"}, {"mesh", std::string("meshes/") + primitive}});
    AddComponent(n, {{"type", "MeshRenderer"}, {"materials", Json::array({MaterialId(material)})}});
    return n;
}

// --- The body ---

struct Bone {
    // Slash-separated, with the parent's path as its prefix; BoneNode builds the hierarchy from
    // this alone.
    std::string_view path;
    V3 at; // model space at rest (every rest rotation is identity)
};
constexpr double kShoulder = 0.52;
const std::array<Bone, 12>& Bones() {
    static const std::array<Bone, 12> bones = {{{Rig::kHips, {0, 0, 0}},
                                                {Rig::kSpine, {0, 0.12, 0}},
                                                {Rig::kNeck, {0, 0.98, 0}},
                                                {Rig::kHead, {0, 1.08, 0}},
                                                {Rig::kLeftArm, {-kShoulder, 0.78, 0}},
                                                {Rig::kLeftForeArm, {-kShoulder, 0.42, 0}},
                                                {Rig::kRightArm, {kShoulder, 0.78, 0}},
                                                {Rig::kRightForeArm, {kShoulder, 0.42, 0}},
                                                {Rig::kLeftUpLeg, {-0.22, -0.06, 0}},
                                                {Rig::kLeftLeg, {-0.22, -0.3, 0}},
                                                {Rig::kRightUpLeg, {0.22, -0.06, 0}},
                                                {Rig::kRightLeg, {0.22, -0.3, 0}}}};
    return bones;
}
// An empty or unknown path gives the origin, which is also where the hips are. A misspelt bone
// therefore shows up as a part at the hips, not as an error.
V3 BoneAt(std::string_view path) {
    for (const Bone& b : Bones())
        if (b.path == path)
            return b.at;
    return {};
}
// A path without a slash has no parent and gives an empty view. The result points into the
// argument's characters and lives no longer than they do.
std::string_view ParentOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}
std::string_view LeafOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Picks the material: Titan has one for each value, while the other kinds use a single fur for all
// three.
enum class Skin { Body, Face, Limb };
enum class Volume { Sphere, Capsule };

// One ragdoll part: its body pinned to `bone`, its volume, the piece drawn for it (hung on
// `pieceBone`) and the joint to its parent part.
struct Part {
    // Names the ragdoll body, its twin and the intact piece, and is matched as text in
    // IntactPiece, Body and ClassComponent.
    const char* name;
    std::string_view bone;
    // The same as `bone` except in the Neck part, whose piece is the head and hangs on the head
    // bone.
    std::string_view pieceBone;
    const char* parent; // joined to; null for the root body
    const char* primitive;
    V3 offset; // piece centre from pieceBone
    V3 scale;
    Volume volume;
    // Sphere parts leave the height at 0, and Body does not write it for them.
    double radius, height;
    double mass;
    Skin skin;
    double swing; // joint swing limit, degrees
};
// `parent` must be the name of another row, since Body turns it into the path of the joined body.
// On the capsule limbs the collider follows the drawn scale: the radius is half of x and the
// height twice y, so 0.22 and 0.2 give 0.11 and 0.4. Change them together, or the volume no longer
// fits the piece.
const std::array<Part, 11>& Parts() {
    static const std::array<Part, 11> parts = {{
        {"Hips",
         Rig::kHips,
         Rig::kHips,
         nullptr,
         "Sphere",
         {0, 0.02, 0},
         {0.8, 0.5, 0.7},
         Volume::Sphere,
         0.3,
         0,
         3,
         Skin::Body,
         0},
        {"Spine",
         Rig::kSpine,
         Rig::kSpine,
         "Hips",
         "Sphere",
         {0, 0.42, 0},
         {1.0, 1.04, 0.84},
         Volume::Capsule,
         0.42,
         1.0,
         4,
         Skin::Body,
         25},
        {"Neck",
         Rig::kNeck,
         Rig::kHead,
         "Spine",
         "Sphere",
         {0, 0.3, 0},
         {0.84, 0.74, 0.76},
         Volume::Sphere,
         0.38,
         0,
         2,
         Skin::Face,
         30},
        {"LeftArm",
         Rig::kLeftArm,
         Rig::kLeftArm,
         "Spine",
         "Capsule",
         {0, -0.18, 0},
         {0.22, 0.2, 0.22},
         Volume::Capsule,
         0.11,
         0.4,
         0.8,
         Skin::Limb,
         70},
        {"LeftHand",
         Rig::kLeftForeArm,
         Rig::kLeftForeArm,
         "LeftArm",
         "Sphere",
         {0, -0.16, 0},
         {0.26, 0.32, 0.26},
         Volume::Sphere,
         0.13,
         0,
         0.5,
         Skin::Limb,
         50},
        {"RightArm",
         Rig::kRightArm,
         Rig::kRightArm,
         "Spine",
         "Capsule",
         {0, -0.18, 0},
         {0.22, 0.2, 0.22},
         Volume::Capsule,
         0.11,
         0.4,
         0.8,
         Skin::Limb,
         70},
        {"RightHand",
         Rig::kRightForeArm,
         Rig::kRightForeArm,
         "RightArm",
         "Sphere",
         {0, -0.16, 0},
         {0.26, 0.32, 0.26},
         Volume::Sphere,
         0.13,
         0,
         0.5,
         Skin::Limb,
         50},
        {"LeftUpLeg",
         Rig::kLeftUpLeg,
         Rig::kLeftUpLeg,
         "Hips",
         "Capsule",
         {0, -0.12, 0},
         {0.26, 0.16, 0.26},
         Volume::Capsule,
         0.13,
         0.32,
         1.2,
         Skin::Limb,
         45},
        {"LeftLeg",
         Rig::kLeftLeg,
         Rig::kLeftLeg,
         "LeftUpLeg",
         "Sphere",
         {0, -0.15, 0.05},
         {0.3, 0.22, 0.4},
         Volume::Sphere,
         0.14,
         0,
         0.8,
         Skin::Limb,
         40},
        {"RightUpLeg",
         Rig::kRightUpLeg,
         Rig::kRightUpLeg,
         "Hips",
         "Capsule",
         {0, -0.12, 0},
         {0.26, 0.16, 0.26},
         Volume::Capsule,
         0.13,
         0.32,
         1.2,
         Skin::Limb,
         45},
        {"RightLeg",
         Rig::kRightLeg,
         Rig::kRightLeg,
         "RightUpLeg",
         "Sphere",
         {0, -0.15, 0.05},
         {0.3, 0.22, 0.4},
         Volume::Sphere,
         0.14,
         0,
         0.8,
         Skin::Limb,
         40},
    }};
    return parts;
}

// --- The fourteen kinds ---

enum Dress : unsigned {
    // One bit per extra, joined with `|` in the kind table. The enum is unscoped with an unsigned
    // base, so the joined value goes into Kind::dress without a cast.
    kRoundEars = 1u << 0,
    kHorn = 1u << 1,
    kLongEars = 1u << 2,
    kJetPack = 1u << 3,
    kCymbal = 1u << 4,
    kCoinBag = 1u << 5,
    kArmour = 1u << 6,
    kBow = 1u << 7,
    kAntenna = 1u << 8,
    kSpikes = 1u << 9,
    kHornPair = 1u << 10,
};

struct Kind {
    // Also the component type, the prefab's file name and the prefix of the kind's material names.
    const char* cls;
    // The belly colour serves the spikes, the horn pair and the antenna as well, through the Belly
    // material.
    uint32_t fur, belly;
    double size;  // uniform scale of the model
    double hover; // metres the model floats above the feet (flyers)
    double speed;
    int headShotDamageRatio;
    const char* clipSet; // own clip set, or null for the shared one
    const char* thrown;  // what it throws
    unsigned dress;
};

// The count in the type must match the rows. One row too many does not compile; one too few leaves
// a last kind with a null `cls`, which the string_view tests below cannot take.
const std::array<Kind, 14>& Kinds() {
    static const std::array<Kind, 14> kinds = {{
        {"Fuzzo", 0x2EC4B6, 0xCFF7F2, 1.0, 0, 3.0, 3, nullptr, "Rock", kRoundEars},
        {"FlyFuzzo", 0x5BC0EB, 0xE1F5FD, 0.9, 1.4, 3.4, 3, nullptr, "Rock", kRoundEars | kJetPack},
        {"FlyBaby", 0xFF9EC7, 0xFFE3EF, 0.62, 1.4, 3.6, 3, nullptr, "LetterBlocks", kHorn | kJetPack},
        {"FlyBunny", 0xC7A6FF, 0xF1E9FF, 0.8, 1.4, 3.5, 3, nullptr, "LetterBlocks", kLongEars | kJetPack},
        {"Baby", 0xFFB38A, 0xFFE8DA, 0.6, 0, 3.6, 3, "Baby", "LetterBlocks", kHorn | kRoundEars},
        {"Titan", 0xFFFFFF, 0xFFF3E0, 1.6, 0, 2.2, 2, "Titan", "Barrel", kRoundEars | kSpikes},
        {"Green", 0x7ED957, 0xE5F9D9, 0.7, 0, 3.2, 3, "Green", "LetterBlocks", kAntenna},
        {"Orange", 0xFF8C32, 0xFFE2C6, 0.7, 0, 3.2, 3, "Orange", "LetterBlocks", kSpikes},
        {"Purple", 0x9B5DE5, 0xE9DBFA, 0.7, 0, 3.2, 3, "Purple", "LetterBlocks", kHornPair},
        {"Blue", 0x3A5BFF, 0xD6DEFF, 1.05, 0, 3.0, 3, "Blue", "Rock", kRoundEars | kHornPair},
        {"Mommy", 0xF15BB5, 0xFDDDF0, 1.35, 0, 2.5, 3, "Mommy", "Barrel", kBow},
        {"Bunny", 0xF7F3FF, 0xFFD1E3, 0.9, 0, 3.3, 3, "Bunny", "LetterBlocks", kLongEars | kCymbal},
        {"CoinFuzzo", 0xFFD23F, 0xFFF4CC, 0.95, 0, 3.0, 3, nullptr, "Rock", kRoundEars | kCoinBag},
        {"ArmorFuzzo", 0x1B998B, 0xBFEDE7, 1.1, 0, 2.6, 2, nullptr, "Rock", kArmour},
    }};
    return kinds;
}

bool IsTitan(const Kind& k) {
    return std::string_view(k.cls) == "Titan";
}
// Green, Orange and Purple keep their pose under normal bullets.
bool KeepsPose(const Kind& k) {
    const std::string_view c = k.cls;
    return c == "Green" || c == "Orange" || c == "Purple";
}
// On generated levels only Fuzzo, Blue, Bunny, CoinFuzzo and ArmorFuzzo may start as throwers.
bool NeverThrows(const Kind& k) {
    // A class that is not named here counts as able to throw, so a new kind needs a decision in
    // this list, and likewise in KeepsPose and BreaksOnlyWhole.
    const std::string_view c = k.cls;
    return c == "Baby" || c == "FlyFuzzo" || c == "FlyBaby" || c == "FlyBunny" || c == "Titan" ||
           c == "Mommy" || c == "Green" || c == "Purple" || c == "Orange";
}
// The small kinds break apart as a whole body, never limb by limb.
bool BreaksOnlyWhole(const Kind& k) {
    const std::string_view c = k.cls;
    return c == "Baby" || c == "FlyBaby" || c == "Green" || c == "Purple" || c == "Orange";
}

struct TitanPaint {
    // The tail of the texture ids, so renaming a paint renames its three textures.
    const char* name;
    uint32_t colour;
};
// Entry 0 is the colour of the prefab as written: the Titan materials, its death shade and
// `titanColor` all take it. Reordering the list changes that default.
constexpr std::array<TitanPaint, 3> kTitanPaints = {
    {{"Red", 0xE63946}, {"Green", 0x3DAA6D}, {"Violet", 0x8E5AD8}}};
// Indexed by skin: 0 body, 1 face, 2 limbs. kTitanMaterials, SkinMaterial, TitanSkin and
// ClassComponent count the same way and must keep this order.
constexpr const char* kTitanSkins[3] = {"Body", "Face", "Limbs"};
constexpr const char* kTitanMaterials[3] = {"texture_titan_body_1Material", "texture_titan_face_1Material",
                                            "texture_titan_limbs_1Material"};

// The names returned here must be ones that WriteLooks writes: a Fur material for each kind but
// Titan, and the three Titan materials.
std::string SkinMaterial(const Kind& k, Skin skin) {
    if (IsTitan(k))
        return kTitanMaterials[skin == Skin::Body ? 0 : skin == Skin::Face ? 1 : 2];
    return std::string(k.cls) + "Fur";
}

// --- Materials and textures ---

Json XRayProperties(const std::string& colour) {
    // Shared by the living and the death materials, which then differ only in shader, colour and
    // an optional texture.
    return {{"_Color", colour},
            {"_XrayColor", Json::array({1, 0, 0, 1})},
            {"_XrayInverseColor", Json::array({0.5754716, 0.5754716, 0.5754716, 0})},
            {"_XRayIntensity", 3}};
}
void AddMaterial(std::vector<GeneratedFile>& files, const std::string& name, const Json& doc) {
    files.push_back({MaterialId(name) + ".mat.json", std::string(kHeader) + doc.dump(2) + "\n"});
}
void XRayMaterial(std::vector<GeneratedFile>& files, const std::string& name, uint32_t colour,
                  const char* texture = nullptr) {
    Json props = XRayProperties(Hex(colour));
    if (texture)
        props["_MainTex"] = {{"texture", texture}};
    AddMaterial(files, name, {{"shader", "MossHeron/Standard (XRay)"}, {"properties", props}});
}

// Titan skins, tinted light-on-dark by the paint: tufted fur, a face with cheeks, striped limbs.
Canvas TitanSkin(int skin, uint32_t colour) {
    // The tufts and stripes step by 16 pixels, so four of them span the 64; another size needs
    // other loops.
    constexpr int kSize = 64;
    Canvas c(kSize, kSize);
    const Paint base = Paint::Hex(colour);
    // Apart from the pink cheeks, the marks are shades of this same base, so one drawing serves
    // every paint.
    c.Fill(S::Box(32, 32, 33, 33, 0), skin == 1 ? base.Shade(0.25f) : base);
    if (skin == 0) {
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                // Odd rows move by half a step: tufts stand at x 8, 24, 40 and 56 in even rows and
                // at 16, 32, 48 and 64 in odd ones, which breaks up the grid.
                const float x = 8.0f + 16.0f * static_cast<float>(col) + (row % 2 ? 8.0f : 0.0f);
                const float y = 8.0f + 16.0f * static_cast<float>(row);
                c.Fill(S::Fuzzy(x, y, 4.5f, 1.2f, 7), base.Shade(-0.22f));
            }
    } else if (skin == 1) {
        c.Fill(S::Circle(14, 40, 6), Paint::Hex(0xFF8FA3, 0.7f));
        c.Fill(S::Circle(50, 40, 6), Paint::Hex(0xFF8FA3, 0.7f));
        for (int i = 0; i < 3; ++i)
            c.Fill(S::Circle(26.0f + 6.0f * static_cast<float>(i), 18, 1.6f), base.Shade(-0.3f));
    } else {
        for (int i = 0; i < 4; ++i)
            c.Fill(S::Box(32, 8.0f + 16.0f * static_cast<float>(i), 33, 3, 1.5f), base.Shade(-0.28f));
    }
    return c;
}

void WriteLooks(std::vector<GeneratedFile>& files) {
    for (const Kind& k : Kinds()) {
        if (!IsTitan(k))
            XRayMaterial(files, std::string(k.cls) + "Fur", k.fur);
        XRayMaterial(files, std::string(k.cls) + "Belly", k.belly);
        // The death colour is the fur made 35 percent darker. Titan's fur entry is plain white, so
        // the first paint stands in for it.
        const uint32_t dead = IsTitan(k) ? Shade(kTitanPaints[0].colour, -0.35) : Shade(k.fur, -0.35);
        AddMaterial(files, std::string(k.cls) + "Death",
                    {{"shader", "MossHeron/StandardBlockXRay"}, {"properties", XRayProperties(Hex(dead))}});
    }
    // Colours that do not vary by kind. The builder asks for them by these names; Gold serves the
    // horn, the cymbal and the bag's coin, and Bow also the tip of the antenna.
    XRayMaterial(files, "EyeWhite", 0xFFFFFF);
    XRayMaterial(files, "Pupil", 0x2B2340);
    XRayMaterial(files, "Mouth", 0x7A2940);
    XRayMaterial(files, "Gold", 0xFFC53D);
    XRayMaterial(files, "Metal", 0xB8C4D6);
    XRayMaterial(files, "Bag", 0xB07A45);
    XRayMaterial(files, "Bow", 0xFFE14D);
    // For the jetpack flames. It uses a particle shader and so carries none of the x-ray
    // properties.
    AddMaterial(files, "Flame",
                {{"shader", "Particles/Standard Unlit"},
                 {"renderQueue", 3000},
                 {"properties", {{"_Color", "#FFB13BCC"}, {"_TintColor", "#FFB13BCC"}}}});
    // Nine textures, three skins in three paints. ClassComponent spells out the same ids in its
    // texture lists, so the name pattern must change in both places.
    for (std::size_t paint = 0; paint < kTitanPaints.size(); ++paint)
        for (int skin = 0; skin < 3; ++skin)
            files.push_back(
                {TextureId(std::string("Titan") + kTitanSkins[skin] + kTitanPaints[paint].name) + ".png",
                 TitanSkin(skin, kTitanPaints[paint].colour).EncodePng()});
    // The editor paint (red) until the colour is drawn.
    for (int skin = 0; skin < 3; ++skin) {
        const std::string tex = TextureId(std::string("Titan") + kTitanSkins[skin] + kTitanPaints[0].name);
        // White, so that the colours painted into the texture show unchanged.
        XRayMaterial(files, kTitanMaterials[skin], 0xFFFFFF, tex.c_str());
    }
}

// --- One template ---

class MonsterBuilder {
public:
    // Keeps a reference, so the kind must outlive the builder; the rows of Kinds() are static and
    // do. One builder makes one prefab, as a second Build would append to the path lists again.
    explicit MonsterBuilder(const Kind& k) : k_(k) {}

    Json Build() {
        const double s = k_.size;
        // Size scales the body but not the hover. For FlyFuzzo the hips are at 1.4 + 0.55 * 0.9 =
        // 1.895 and the top at 1.895 + 1.76 * 0.9 = 3.479.
        const double hips = k_.hover + kHipHeight * s; // metres above the feet
        const double top = hips + kCrown * s;

        // The kind's size is applied as the scale of this node, so the bone and part tables stay
        // in model units for every kind.
        Json model = Node("Model", {0, hips, 0}, {}, {s, s, s});
        AddComponent(model,
                     {{"type", "Animator"}, {"controller", std::string(AnimationSet::kMonsterController)}});
        // The clips' events reach the monster on the root through this.
        AddComponent(model, {{"type", "MonsterAnimationEvents"}});
        AddChild(model, BoneNode(Rig::kHips));

        // Placed and scaled exactly like Model, so a body put at its bone's rest position
        // coincides with that bone.
        Json puppet = Node("Puppet", {0, hips, 0}, {}, {s, s, s});
        puppet["layer"] = kRagdollLayer;
        // One muscle per part, pairing an animated bone with its ragdoll body. Bones are nested
        // under Model, but the bodies lie side by side under Puppet, so a body's path is just the
        // part's name.
        Json muscles = Json::array();
        for (const Part& p : Parts())
            muscles.push_back(
                {{"target", "Model/" + std::string(p.bone)}, {"body", std::string("Puppet/") + p.name}});
        AddComponent(puppet, {{"type", "PuppetMaster"},
                              {"muscles", muscles},
                              {"mode", "Kinematic"},
                              {"pinWeight", 1},
                              {"pinPower", 4}});
        // What hostages see of the monster: a core inside the torso volume, so shots reach the
        // named part volumes first.
        AddComponent(
            puppet,
            {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.2}, {"center", Arr({0, 0.5, 0})}});
        for (const Part& p : Parts())
            AddChild(puppet, Body(p));

        // Children first: the class component lists the pieces they are built with.
        Json children =
            Json::array({model, puppet, HealthBar(top), Node("CenterExplosion", {0, hips + 0.5 * s, 0})});
        // A point 0.1 model units below the feet, clear of the body: for FlyFuzzo 1.895 - 0.65 *
        // 0.9 = 1.31, with the feet at 1.4.
        if (k_.dress & kJetPack)
            children.push_back(Node("BombSpawn", {0, hips - (kHipHeight + 0.1) * s, 0}));
        if (k_.dress & kCoinBag)
            children.push_back(Node("CoinSpawn", {0, hips + 0.5 * s, 0}));

        Json components = Json::array();
        // By now BoneNode has filled rootParts_, jetpack_ and cymbal_, and Body has filled twins_,
        // horn_ and plates_. Called earlier, this would write empty paths, and List would throw on
        // the first twin it looks up.
        components.push_back(ClassComponent());
        // The root is not scaled, so the size is multiplied in here. The height is measured from
        // the pivot and includes the hover, so a flyer's agent reaches from the ground to its
        // crown.
        components.push_back({{"type", "NavMeshAgent"},
                              {"speed", k_.speed},
                              {"angularSpeed", 360},
                              {"acceleration", 8},
                              {"stoppingDistance", 0.5},
                              {"radius", Round(0.5 * s)},
                              {"height", Round(top)}});
        // Switched on for the last shot only: the slow bullet enters it.
        components.push_back({{"type", "CapsuleCollider"},
                              {"enabled", false},
                              {"isTrigger", false},
                              {"radius", Round(0.5 * s)},
                              {"height", Round(top)},
                              {"center", Arr({0, top / 2, 0})}});
        return {
            {"name", k_.cls}, {"layer", kBodyPartLayer}, {"components", components}, {"children", children}};
    }

private:
    static std::string ModelPath(std::string_view bone) { return "Model/" + std::string(bone); }

    // Intact pieces hang on the bones; each is an unscaled node so its dressing keeps its shape.
    Json BoneNode(std::string_view path) {
        // Rest rotations are all identity, so the offset from the parent is a plain subtraction of
        // two model-space points.
        const V3 at = BoneAt(path);
        const V3 local = at - BoneAt(ParentOf(path));
        // The node takes the last segment of the path as its name, so that `Model/` plus the
        // bone's path finds it again from the muscles and the piece lists.
        Json n = Node(std::string(LeafOf(path)), ParentOf(path).empty() ? V3{} : local);
        for (const Part& p : Parts())
            if (p.pieceBone == path)
                AddChild(n, IntactPiece(p));
        // Recurses by parent path and ends at bones that no other bone has as its parent.
        for (const Bone& b : Bones())
            if (ParentOf(b.path) == path)
                AddChild(n, BoneNode(b.path));
        // Hangs on the bone beside the torso piece, not inside it, so it does not move or vanish
        // with that piece.
        if (path == Rig::kSpine && (k_.dress & kJetPack))
            AddChild(n, JetPack());
        return n;
    }

    Json IntactPiece(const Part& p) {
        const std::string path = ModelPath(p.pieceBone) + "/" + p.name;
        // Gathered depth first along the bones, so the order can differ from that of Parts().
        rootParts_.push_back(path);
        Json piece = Node(p.name, p.offset);
        AddChild(piece, Drawn("Mesh", p.primitive, SkinMaterial(k_, p.skin), {}, p.scale));
        const std::string_view name = p.name;
        if (name == "Spine")
            AddChild(piece, Drawn("Belly", "Sphere", std::string(k_.cls) + "Belly", {0, -0.06, 0.3},
                                  {0.62, 0.66, 0.3}));
        if (name == "Neck")
            Face(piece);
        // The bag goes on the back: monsters face +z, so negative z is behind them.
        if (name == "Spine" && (k_.dress & kCoinBag)) {
            AddChild(piece, Drawn("CoinBag", "Sphere", "Bag", {0, 0.02, -0.5}, {0.55, 0.6, 0.42}));
            AddChild(piece,
                     Drawn("BagCoin", "Cylinder", "Gold", {0, 0.08, -0.72}, {0.26, 0.025, 0.26}, {90, 0, 0}));
        }
        // Three spikes in a row down the back, at y 0.3, 0.08 and -0.14.
        if (name == "Spine" && (k_.dress & kSpikes))
            for (int i = 0; i < 3; ++i)
                AddChild(piece, Drawn("Spike" + std::to_string(i), "Capsule", std::string(k_.cls) + "Belly",
                                      {0, 0.3 - 0.22 * i, -0.42}, {0.12, 0.1, 0.12}, {-60, 0, 0}));
        if (name == "RightHand" && (k_.dress & kCymbal)) {
            // Points at the cymbal in the intact hand under Model; the twin in the puppet has
            // none.
            cymbal_ = path + "/Cymbal";
            AddChild(piece,
                     Drawn("Cymbal", "Cylinder", "Gold", {0, -0.2, 0.14}, {0.42, 0.02, 0.42}, {90, 0, 0}));
        }
        return piece;
    }

    // Adds the features to the head piece in model units, with +z forward. The single horn is not
    // among them: Body puts it on the ragdoll's neck body.
    void Face(Json& head) {
        const std::string accent = std::string(k_.cls) + "Belly";
        for (int side = -1; side <= 1; side += 2) {
            const double x = 0.15 * side;
            Json eye = Drawn(side < 0 ? "EyeLeft" : "EyeRight", "Sphere", "EyeWhite", {x, 0.06, 0.3},
                             {0.17, 0.19, 0.1});
            AddChild(head, eye);
            // The pupil sits slightly inwards, at 0.15 * 0.95 = 0.1425, and 0.05 further forward
            // than the eye, so it shows on the front instead of sinking in.
            AddChild(head, Drawn(side < 0 ? "PupilLeft" : "PupilRight", "Sphere", "Pupil",
                                 {x * 0.95, 0.05, 0.35}, {0.09, 0.11, 0.05}));
        }
        AddChild(head, Drawn("Mouth", "Sphere", "Mouth", {0, -0.14, 0.33}, {0.2, 0.07, 0.05}));
        const std::string skin = SkinMaterial(k_, Skin::Face);
        // Round and long ears use the same node names, so a kind should have one or the other; no
        // row of the table has both.
        if (k_.dress & kRoundEars)
            for (int side = -1; side <= 1; side += 2)
                AddChild(head, Drawn(side < 0 ? "EarLeft" : "EarRight", "Sphere", skin, {0.3 * side, 0.26, 0},
                                     {0.22, 0.22, 0.12}));
        // The tilt has the opposite sign to the side, which leans each tip outwards. The horn pair
        // does the same at 25 degrees.
        if (k_.dress & kLongEars)
            for (int side = -1; side <= 1; side += 2)
                AddChild(head, Drawn(side < 0 ? "EarLeft" : "EarRight", "Capsule", skin,
                                     {0.16 * side, 0.56, 0}, {0.15, 0.3, 0.09}, {0, 0, -10.0 * side}));
        if (k_.dress & kHornPair)
            for (int side = -1; side <= 1; side += 2)
                AddChild(head, Drawn(side < 0 ? "HornLeft" : "HornRight", "Capsule", accent,
                                     {0.2 * side, 0.33, 0}, {0.08, 0.12, 0.08}, {0, 0, -25.0 * side}));
        if (k_.dress & kAntenna) {
            AddChild(head, Drawn("Antenna", "Capsule", accent, {0, 0.4, 0}, {0.04, 0.12, 0.04}));
            AddChild(head, Drawn("AntennaTip", "Sphere", "Bow", {0, 0.56, 0}, {0.12, 0.12, 0.12}));
        }
        if (k_.dress & kBow) {
            AddChild(head,
                     Drawn("BowLeft", "Sphere", "Bow", {-0.13, 0.3, 0.08}, {0.2, 0.14, 0.1}, {0, 0, 20}));
            AddChild(head,
                     Drawn("BowRight", "Sphere", "Bow", {0.13, 0.3, 0.08}, {0.2, 0.14, 0.1}, {0, 0, -20}));
        }
    }

    Json JetPack() {
        // The tank's direct children are its flames and nothing else.
        const V3 tank{0.38, 0.3, 0.3};
        // Must match the place where BoneNode attaches the result, directly under the spine bone.
        jetpack_ = ModelPath(Rig::kSpine) + "/JetPack";
        Json pack = Drawn("JetPack", "Capsule", "Metal", {0, 0.5, -0.48}, tank);
        for (int side = -1; side <= 1; side += 2) {
            // The tank's scale applies to its children, so it is divided out: 0.1 / 0.38 and -0.34
            // / 0.3 put a flame 0.1 to the side and 0.34 below the tank's centre in model units.
            // The 90 degrees about x turn local +z downwards.
            Json flame = Node(side < 0 ? "FlameLeft" : "FlameRight", {0.1 * side / tank.x, -0.34 / tank.y, 0},
                              {90, 0, 0});
            // At 36 a second and 0.35 seconds each, about 13 particles live at once, inside the
            // limit of 24.
            AddComponent(flame, {{"type", "ParticleSystem"},
                                 {"duration", 1},
                                 {"looping", true},
                                 {"playOnAwake", true},
                                 {"startLifetime", 0.35},
                                 {"startSpeed", 2.5},
                                 {"startSize", 0.22},
                                 {"startColor", Json::array({1, 0.7, 0.25, 0.85})},
                                 {"maxParticles", 24},
                                 {"rateOverTime", 36},
                                 {"shapeAngle", 12}});
            AddComponent(flame, {{"type", "ParticleSystemRenderer"}, {"material", MaterialId("Flame")}});
            AddChild(pack, flame);
        }
        return pack;
    }

    // A ragdoll body: on the bone's rest pose, its volume named after the part, the breakable twin
    // of its piece inside (dormant until it flies off).
    Json Body(const Part& p) {
        // The bodies are siblings under Puppet, so the model-space point is used as it is, not
        // relative to a parent as in BoneNode.
        const V3 at = BoneAt(p.bone);
        Json body = Node(p.name, at);
        body["layer"] = kBodyPartLayer;
        AddComponent(body, {{"type", "Rigidbody"}, {"mass", p.mass}, {"isKinematic", true}});
        // The centre of the drawn piece as seen from the body. The Neck part's piece hangs on
        // another bone, so its y is 1.08 - 0.98 + 0.3 = 0.4; for the other parts the bones cancel
        // out and the offset is left.
        const V3 centre = (BoneAt(p.pieceBone) - at) + p.offset;
        if (p.volume == Volume::Sphere)
            AddComponent(body, {{"type", "SphereCollider"}, {"radius", p.radius}, {"center", Arr(centre)}});
        else
            AddComponent(body, {{"type", "CapsuleCollider"},
                                {"radius", p.radius},
                                {"height", p.height},
                                {"center", Arr(centre)}});
        // Hips is the root body and gets no joint. The others are tied to their parent's body by
        // path, with one limit for both swing directions.
        if (p.parent) {
            AddComponent(body, {{"type", "CharacterJoint"},
                                {"connectedBody", std::string("Puppet/") + p.parent},
                                {"axis", Arr({0, 1, 0})},
                                {"swingAxis", Arr({1, 0, 0})},
                                {"lowTwistLimit", -20},
                                {"highTwistLimit", 20},
                                {"swing1Limit", p.swing},
                                {"swing2Limit", p.swing}});
        }
        // Body and twin share the part's name, so the path repeats it, as in
        // `Puppet/LeftArm/LeftArm`.
        const std::string twinPath = std::string("Puppet/") + p.name + "/" + p.name;
        twins_[p.name] = twinPath;
        Json twin = Drawn(p.name, p.primitive, SkinMaterial(k_, p.skin), centre, p.scale);
        twin["active"] = false;
        twin["layer"] = kFlyingPartLayer;
        // Half the mass of its body, and kinematic, so forces do not move it until that is
        // cleared.
        AddComponent(twin, {{"type", "Rigidbody"}, {"mass", Round(p.mass * 0.5)}, {"isKinematic", true}});
        const std::string_view name = p.name;
        // In an armoured kind every twin gets a BodyPart, but only those of the torso and head
        // name a plate. The paths are spelt out here and must agree with the names given to Plate
        // below.
        if (k_.dress & kArmour) {
            Json part = {{"type", "BodyPart"}};
            if (name == "Spine")
                part["brokenObject"] = "Puppet/Spine/PlateFront";
            if (name == "Neck")
                part["brokenObject"] = "Puppet/Neck/Helmet";
            AddComponent(twin, part);
        }
        AddChild(body, twin);
        // Placed from the neck bone, not from the head's centre: that centre is 0.4 up and the
        // head is 0.74 tall, so 0.78 is just at its top.
        if (name == "Neck" && (k_.dress & kHorn)) {
            horn_ = "Puppet/Neck/Horn";
            AddChild(body, Drawn("Horn", "Capsule", "Gold", {0, 0.78, 0.06}, {0.09, 0.16, 0.09}, {15, 0, 0}));
        }
        if (k_.dress & kArmour) {
            // The torso is 0.84 deep, so plates at 0.43 to the front and back lie on its surface.
            if (name == "Spine") {
                AddChild(body, Plate("PlateFront", "Front", {0, 0.5, 0.43}, {0.66, 0.56, 0.08}));
                AddChild(body, Plate("PlateBack", "Back", {0, 0.5, -0.43}, {0.66, 0.56, 0.08}));
            }
            if (name == "Neck")
                AddChild(body, Plate("Helmet", "Helmet", {0, 0.58, 0}, {0.78, 0.4, 0.78}));
        }
        return body;
    }

    // Records the plate's path for `brokenObjectList`. `broken` completes the template id: "Front"
    // gives `prefabs/armor/BrokenPlateFront`.
    Json Plate(const std::string& name, const char* broken, V3 pos, V3 scale) {
        Json plate = Drawn(name, name == "Helmet" ? "Sphere" : "Cube", "Metal", pos, scale);
        plate["layer"] = kArmourLayer;
        // The node's scale stretches this unit box to the size of the plate; the round helmet gets
        // a box as well.
        AddComponent(plate, {{"type", "BoxCollider"}, {"size", Arr({1, 1, 1})}});
        Json brokenObject = {{"type", "BrokenObject"}};
        brokenObject["brokenTemplate"] = std::string("prefabs/armor/BrokenPlate") + broken;
        AddComponent(plate, brokenObject);
        // Takes the helmet to be on Neck and anything else on Spine, as Body places them. A plate
        // on another body needs a change here too.
        plates_.push_back("Puppet/" + std::string(name == "Helmet" ? "Neck" : "Spine") + "/" + name);
        return plate;
    }

    // Hangs on the unscaled root, so the bar is the same size for every kind: 120 by 16 units at
    // 0.01 make 1.2 by 0.16 metres, 0.35 above the crown.
    Json HealthBar(double top) {
        Json bar = Node("HealthBar", {0, top + 0.35, 0}, {}, {0.01, 0.01, 0.01});
        bar["active"] = false; // shown by the first hit
        AddComponent(bar, {{"type", "RectTransform"}, {"sizeDelta", Json::array({120, 16})}});
        AddComponent(bar, {{"type", "Canvas"},
                           {"renderMode", "WorldSpace"},
                           {"uiScaleMode", "ConstantPixelSize"},
                           {"referenceResolution", Json::array({120, 16})}});
        AddComponent(bar, {{"type", "HeathBar"}});
        Json back = Node("Background");
        AddComponent(back, {{"type", "RectTransform"},
                            {"anchorMin", Json::array({0, 0})},
                            {"anchorMax", Json::array({1, 1})},
                            {"sizeDelta", Json::array({0, 0})}});
        AddComponent(
            back,
            {{"type", "Image"}, {"color", Json::array({0.16, 0.1, 0.22, 0.85})}, {"raycastTarget", false}});
        Json fill = Node("Fill");
        // Stretched over the whole bar less 4 units each way: 116 by 12, which leaves a rim of 2
        // units of background.
        AddComponent(fill, {{"type", "RectTransform"},
                            {"anchorMin", Json::array({0, 0})},
                            {"anchorMax", Json::array({1, 1})},
                            {"sizeDelta", Json::array({-4, -4})}});
        Json image = {{"type", "Image"},        {"color", Json::array({1, 0.27, 0.33, 1})},
                      {"raycastTarget", false}, {"fillMethod", "Horizontal"},
                      {"fillOrigin", 0},        {"fillAmount", 1}};
        image["imageType"] = "Filled";
        AddComponent(fill, image);
        AddChild(bar, back);
        AddChild(bar, fill);
        return bar;
    }

    // Gives the twin paths of the named parts. `at` throws for a name Body has not recorded, so a
    // misspelt part stops the generator instead of leaving a gap in the list.
    Json List(std::initializer_list<const char*> parts) {
        Json list = Json::array();
        for (const char* p : parts)
            list.push_back(twins_.at(p));
        return list;
    }

    // Links the class's fields to nodes by their path from the monster's root; `.` is the root
    // itself, which holds the NavMeshAgent. Renaming a node elsewhere in the builder breaks its
    // entry here.
    Json ClassComponent() {
        Json c = {{"type", k_.cls},
                  {"enemyAnimator", "Model"},
                  {"enemyAgent", "."},
                  {"hpImg", "HealthBar/Fill"},
                  {"hpBar", "HealthBar"},
                  {"puppetObj", "Puppet"},
                  {"centerExplosion", "CenterExplosion"}};
        c["throwndObjectTemplate"] = std::string("prefabs/thrown/") + k_.thrown;
        c["modelEnemy"] = "Model";
        c["deathMaterial"] = MaterialId(std::string(k_.cls) + "Death");
        // These are the intact pieces under Model; the six lists that follow hold twins under
        // Puppet and together name each of the eleven parts once.
        c["rootPartList"] = rootParts_;
        c["leftArmPartList"] = List({"LeftArm", "LeftHand"});
        c["rightArmPartList"] = List({"RightArm", "RightHand"});
        c["leftLegPartList"] = List({"LeftUpLeg", "LeftLeg"});
        c["rightLegPartList"] = List({"RightUpLeg", "RightLeg"});
        c["headPart"] = List({"Neck"});
        c["hipPart"] = List({"Hips", "Spine"});
        c["speed"] = k_.speed;
        c["headShotDamageRatio"] = k_.headShotDamageRatio;
        c["puppet"] = "Puppet";
        // False for Green, Orange and Purple, true for the rest.
        c["IsTakeEffectBullet"] = !KeepsPose(k_);
        c["dataBrokenAnim"] = "data/DataBrokenAnim";
        c["neverThrows"] = NeverThrows(k_);
        c["breaksOnlyWhole"] = BreaksOnlyWhole(k_);
        // Added beside the shared set, not in its place: Baby gets `dataBrokenAnimBaby` as well as
        // `dataBrokenAnim`. The suffix is used for both the key and the data id.
        if (k_.clipSet)
            c[std::string("dataBrokenAnim") + k_.clipSet] = std::string("data/DataBrokenAnim") + k_.clipSet;
        // Each extra's fields are written under the same flag that made its node; without the flag
        // the stored path is empty.
        if (k_.dress & kJetPack) {
            c["jetpackRenderer"] = jetpack_;
            c["boomTemplate"] = "prefabs/thrown/Bomb";
            c["boomSpawnPos"] = "BombSpawn";
        }
        if (k_.dress & kHorn)
            c["hornObj"] = horn_;
        if (k_.dress & kCymbal)
            c["cymbal"] = cymbal_;
        if (k_.dress & kCoinBag) {
            c["coinFxTemplate"] = "prefabs/effects/CoinFx";
            c["generatePos"] = "CoinSpawn";
        }
        if (k_.dress & kArmour)
            c["brokenObjectList"] = plates_;
        if (IsTitan(k_)) {
            // Goes face, body, limbs, and the ordered JSON keeps that order in the file. Each list
            // follows kTitanPaints, so one index means the same paint in all three.
            for (int skin : {1, 0, 2}) {
                Json list = Json::array();
                for (const TitanPaint& paint : kTitanPaints)
                    list.push_back(TextureId(std::string("Titan") + kTitanSkins[skin] + paint.name));
                c[skin == 0 ? "bodyTextureDic" : skin == 1 ? "faceTextureDic" : "limbTextureDic"] = list;
            }
            c["titanColor"] = kTitanPaints[0].name;
        }
        return c;
    }

    const Kind& k_;
    // Paths of the intact pieces, from the monster's root.
    std::vector<std::string> rootParts_;
    // From part name to the path of its dormant twin.
    std::map<std::string, std::string> twins_;
    // Paths of the armour in the order Body makes it: front, back, helmet.
    std::vector<std::string> plates_;
    // Paths of single extras, empty for a kind that lacks them.
    std::string jetpack_, horn_, cymbal_;
};

} // namespace

// Appends to `files` without clearing it. Each kind gets a new builder, since the recorded paths
// must not carry over to the next monster.
void MonsterPrefabs::Write(std::vector<GeneratedFile>& files) {
    WriteLooks(files);
    for (const Kind& k : Kinds()) {
        MonsterBuilder builder(k);
        const Json root = builder.Build();
        files.push_back({Prefab(k.cls) + ".prefab.json", std::string(kHeader) + "// The " + k.cls +
                                                             " monster, pivot at the feet, facing +z.\n" +
                                                             JsonLayout::Dump(root) + "\n"});
    }
}
