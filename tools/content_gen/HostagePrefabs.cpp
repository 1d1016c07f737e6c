/*
 * Builds the hostage prefabs as JSON and appends them, with the materials they use, to the
 * caller's file list. The materials go in first, then three looks; each look starts from the
 * shared skeleton and ragdoll, gets the common face and limbs, and adds its own clothes. The
 * finished rig is wrapped in a root object holding the behaviour, the navigation agent and a
 * trigger volume, with the model and the emoji bubble as children. Names tie it together: a
 * material name must be in the colour table, and the object paths stored in the behaviour must
 * match objects built here.
 */
#include "tools/content_gen/HostagePrefabs.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "tools/content_gen/AnimationSet.h"
#include "tools/content_gen/HostageRig.h"
#include "tools/content_gen/JsonLayout.h"
#include "tools/content_gen/SoftToyRig.h"

namespace {

using Json = HostageRig::Json;
using V3 = HostageRig::V3;
using Rig = SoftToyRig;

// Goes above the JSON as a // line, so whatever loads these files has to accept comments.
constexpr const char* kHeader =
    "// Written by tools/content_gen: change the generator and regenerate, not this file.\n";

std::string Mat(const char* name) {
    return std::string("materials/hostages/") + name;
}

// One flat-coloured material. Write makes a file for each table entry, so a name passed to Mat
// without an entry would point at a material that is not generated here. Emoji is the exception:
// Write adds it separately because it has a texture.
struct Colour {
    const char* name;
    uint32_t rgb;
};
// Bright clothes on skin tones and hair: people, where the monsters are fur and horns.
constexpr Colour kColours[] = {
    {"SkinLight", 0xFFD8B8}, {"SkinTan", 0xE9B184},  {"SkinDeep", 0xB97C55},   {"Cheek", 0xFF9DAF},
    {"Eye", 0x2C2433},       {"Mouth", 0xD9475A},    {"HairBrown", 0x7A4A2A},  {"HairGinger", 0xF0893C},
    {"HairBlack", 0x352C3A}, {"BoyShirt", 0x38B4F2}, {"BoyPocket", 0xFFD23F},  {"BoyShorts", 0x4A5DD6},
    {"BoyCap", 0xF2514B},    {"Sneaker", 0xFFFFFF},  {"GirlDress", 0xFF74B1},  {"GirlBow", 0xFFE24D},
    {"GirlShoe", 0x9B6CF0},  {"Hoodie", 0xFFA531},   {"HoodieTrim", 0xFFF1D6}, {"Trousers", 0x2FBF9F},
    {"Boot", 0x5A4A6E},      {"Flag", 0xFFFFFF},     {"FlagStick", 0xC98B55},  {"Dead", 0xA3A2AD},
};

// Proportions every hostage shares: a big head, short limbs, about one and a half units tall.
HostageRig Person() {
    // Each offset is measured from the bone's parent. The hips have no entry and so keep a zero
    // offset, as the clips expect.
    HostageRig rig({{Rig::kSpine, {0, 0.06, 0}},
                    {Rig::kNeck, {0, 0.42, 0}},
                    {Rig::kHead, {0, 0.05, 0}},
                    {Rig::kLeftArm, {-0.25, 0.36, 0}},
                    {Rig::kRightArm, {0.25, 0.36, 0}},
                    {Rig::kLeftForeArm, {0, -0.22, 0}},
                    {Rig::kRightForeArm, {0, -0.22, 0}},
                    {Rig::kLeftUpLeg, {-0.11, -0.04, 0}},
                    {Rig::kRightUpLeg, {0.11, -0.04, 0}},
                    {Rig::kLeftLeg, {0, -0.3, 0}},
                    {Rig::kRightLeg, {0, -0.3, 0}}},
                   HostagePrefabs::kHostageLayer);
    // Volumes stay inside the limbs and clear of the feet, so the downward ground test that
    // starts at the hostage's feet never meets the hostage itself.
    rig.Body(Rig::kHips, 2.5, HostageRig::Box({0.28, 0.22, 0.26}, {0, 0, 0}));
    // Bodies are added from the hips outwards. Body can only join a bone to a body that is already
    // there, so a bone added too early would be joined further up, or to nothing.
    rig.Body(Rig::kSpine, 3, HostageRig::Capsule(0.16, 0.5, {0, 0.2, 0}), {20, 15, 15});
    // The neck gets no body; the search for something to join the head to passes over bones
    // without one.
    rig.Body(Rig::kHead, 1.5, HostageRig::Sphere(0.16, {0, 0.2, 0}), {30, 30, 20});
    // Stiff elbows: the forearms ride on the upper arms, so hands held over the head never
    // start a ragdoll inside the head's volume.
    for (std::string_view arm : {Rig::kLeftArm, Rig::kRightArm})
        rig.Body(arm, 0.8, HostageRig::Capsule(0.055, 0.22, {0, -0.1, 0}), {40, 60, 60});
    // Thigh before shin in each pair, so that the shin finds the thigh's body and hangs from it.
    for (auto [upLeg, leg] :
         {std::pair{Rig::kLeftUpLeg, Rig::kLeftLeg}, {Rig::kRightUpLeg, Rig::kRightLeg}}) {
        rig.Body(upLeg, 1.2, HostageRig::Capsule(0.08, 0.32, {0, -0.14, 0}), {50, 25, 25});
        // With the hips 0.72 up, the knee rests at 0.72 - 0.04 - 0.3 = 0.38. The capsule's middle
        // is 0.14 lower and it is 0.28 tall, so it ends about 0.1 above the hostage's origin;
        // making it longer eats into the gap the ground test needs. The 5 degree swings leave the
        // knee bending almost entirely about its twist axis.
        rig.Body(leg, 1, HostageRig::Capsule(0.07, 0.28, {0, -0.14, 0}), {60, 5, 5});
    }
    return rig;
}

// Face and hands in one skin tone; `top` dresses the upper arms, `bottom` the thighs.
void Basics(HostageRig& rig, const char* skin, const char* top, const char* bottom, const char* shoe) {
    // Left and right features mirror each other in x, and all of them sit at positive z, which
    // makes that the character's front.
    rig.Piece(Rig::kHead, "Face", "Sphere", Mat(skin), {0, 0.2, 0}, {0.46, 0.44, 0.42});
    rig.Piece(Rig::kHead, "EyeLeft", "Sphere", Mat("Eye"), {-0.09, 0.22, 0.19}, {0.07, 0.09, 0.04});
    rig.Piece(Rig::kHead, "EyeRight", "Sphere", Mat("Eye"), {0.09, 0.22, 0.19}, {0.07, 0.09, 0.04});
    rig.Piece(Rig::kHead, "CheekLeft", "Sphere", Mat("Cheek"), {-0.14, 0.13, 0.17}, {0.08, 0.05, 0.03});
    rig.Piece(Rig::kHead, "CheekRight", "Sphere", Mat("Cheek"), {0.14, 0.13, 0.17}, {0.08, 0.05, 0.03});
    rig.Piece(Rig::kHead, "Mouth", "Sphere", Mat("Mouth"), {0, 0.1, 0.2}, {0.08, 0.035, 0.03});
    rig.Piece(Rig::kNeck, "Neck", "Cylinder", Mat(skin), {0, 0.02, 0}, {0.14, 0.04, 0.14});
    // Pieces hang on the bone that should move them: the sleeve turns with the upper arm, while
    // the bare forearm and the hand follow the elbow.
    for (auto [arm, foreArm, side] : {std::tuple{Rig::kLeftArm, Rig::kLeftForeArm, "Left"},
                                      std::tuple{Rig::kRightArm, Rig::kRightForeArm, "Right"}}) {
        rig.Piece(arm, std::string("Sleeve") + side, "Capsule", Mat(top), {0, -0.1, 0}, {0.15, 0.13, 0.15});
        rig.Piece(foreArm, std::string("ForeArm") + side, "Capsule", Mat(skin), {0, -0.09, 0},
                  {0.11, 0.1, 0.11});
        rig.Piece(foreArm, std::string("Hand") + side, "Sphere", Mat(skin), {0, -0.21, 0},
                  {0.13, 0.13, 0.13});
    }
    for (auto [upLeg, leg, side] : {std::tuple{Rig::kLeftUpLeg, Rig::kLeftLeg, "Left"},
                                    std::tuple{Rig::kRightUpLeg, Rig::kRightLeg, "Right"}}) {
        rig.Piece(upLeg, std::string("Thigh") + side, "Capsule", Mat(bottom), {0, -0.14, 0},
                  {0.17, 0.16, 0.17});
        rig.Piece(leg, std::string("Shin") + side, "Capsule", Mat(skin), {0, -0.13, 0}, {0.13, 0.13, 0.13});
        // The rig has no foot bone, so the shoe turns with the shin. Its 0.04 shift forward and
        // its length in z give it a toe.
        rig.Piece(leg, std::string("Shoe") + side, "Sphere", Mat(shoe), {0, -0.29, 0.04}, {0.17, 0.11, 0.27});
    }
}

// A boy in a sky-blue shirt, navy shorts and a red cap.
HostageRig Boy() {
    HostageRig rig = Person();
    Basics(rig, "SkinLight", "BoyShirt", "BoyShorts", "Sneaker");
    // This piece must be called Body and sit on the spine, because the behaviour finds its
    // renderer at Model/Hips/Spine/Body. The other two looks keep to the same rule.
    rig.Piece(Rig::kSpine, "Body", "Sphere", Mat("BoyShirt"), {0, 0.2, 0}, {0.46, 0.5, 0.36});
    rig.Piece(Rig::kSpine, "Pocket", "Cube", Mat("BoyPocket"), {0.1, 0.28, 0.17}, {0.1, 0.09, 0.03});
    rig.Piece(Rig::kHips, "Shorts", "Sphere", Mat("BoyShorts"), {0, 0.02, 0}, {0.42, 0.28, 0.32});
    rig.Piece(Rig::kHead, "Hair", "Sphere", Mat("HairBrown"), {0, 0.29, -0.04}, {0.48, 0.34, 0.42});
    rig.Piece(Rig::kHead, "Cap", "Sphere", Mat("BoyCap"), {0, 0.36, 0}, {0.5, 0.26, 0.46});
    rig.Piece(Rig::kHead, "Brim", "Cylinder", Mat("BoyCap"), {0, 0.34, 0.2}, {0.3, 0.015, 0.22});
    return rig;
}

// A girl in a pink dress, ginger pigtails with yellow bows.
HostageRig Girl() {
    HostageRig rig = Person();
    // The thighs take the skin material too, so the legs are bare below the skirt.
    Basics(rig, "SkinTan", "GirlDress", "SkinTan", "GirlShoe");
    rig.Piece(Rig::kSpine, "Body", "Sphere", Mat("GirlDress"), {0, 0.2, 0}, {0.44, 0.5, 0.34});
    rig.Piece(Rig::kHips, "Skirt", "Cylinder", Mat("GirlDress"), {0, -0.02, 0}, {0.54, 0.12, 0.46});
    rig.Piece(Rig::kHips, "Hem", "Cylinder", Mat("HoodieTrim"), {0, -0.13, 0}, {0.56, 0.015, 0.48});
    rig.Piece(Rig::kHead, "Hair", "Sphere", Mat("HairGinger"), {0, 0.29, -0.04}, {0.5, 0.36, 0.44});
    rig.Piece(Rig::kHead, "PigtailLeft", "Sphere", Mat("HairGinger"), {-0.26, 0.2, -0.04},
              {0.16, 0.22, 0.16});
    rig.Piece(Rig::kHead, "PigtailRight", "Sphere", Mat("HairGinger"), {0.26, 0.2, -0.04},
              {0.16, 0.22, 0.16});
    rig.Piece(Rig::kHead, "BowLeft", "Cube", Mat("GirlBow"), {-0.24, 0.31, -0.02}, {0.1, 0.07, 0.05},
              {0, 0, 25});
    rig.Piece(Rig::kHead, "BowRight", "Cube", Mat("GirlBow"), {0.24, 0.31, -0.02}, {0.1, 0.07, 0.05},
              {0, 0, -25});
    return rig;
}

// Stuck on a roof: an orange hoodie with the hood up and a white flag to wave for help.
HostageRig RoofWaver() {
    HostageRig rig = Person();
    Basics(rig, "SkinDeep", "Hoodie", "Trousers", "Boot");
    rig.Piece(Rig::kSpine, "Body", "Sphere", Mat("Hoodie"), {0, 0.2, 0}, {0.48, 0.52, 0.38});
    rig.Piece(Rig::kSpine, "Zip", "Cube", Mat("HoodieTrim"), {0, 0.2, 0.18}, {0.03, 0.34, 0.03});
    rig.Piece(Rig::kHips, "Trousers", "Sphere", Mat("Trousers"), {0, 0.02, 0}, {0.42, 0.28, 0.32});
    rig.Piece(Rig::kHead, "Hair", "Sphere", Mat("HairBlack"), {0, 0.3, -0.02}, {0.47, 0.3, 0.42});
    // Wider than the face but set back by 0.07, so the face still shows in front of the hood.
    rig.Piece(Rig::kHead, "Hood", "Sphere", Mat("Hoodie"), {0, 0.24, -0.07}, {0.56, 0.54, 0.44});
    rig.Piece(Rig::kHead, "HoodRim", "Cylinder", Mat("HoodieTrim"), {0, 0.22, 0.13}, {0.5, 0.02, 0.5},
              {90, 0, 0});
    // The flag carries on the forearm, so a raised arm holds it up high.
    rig.Piece(Rig::kRightForeArm, "FlagStick", "Cylinder", Mat("FlagStick"), {0, -0.36, 0},
              {0.035, 0.2, 0.035});
    // The flag flies to one side of the stick: its middle is 0.19 out and it is 0.36 wide, so the
    // near edge is 0.19 - 0.18 = 0.01 from the stick's axis.
    rig.Piece(Rig::kRightForeArm, "Flag", "Cube", Mat("Flag"), {0.19, -0.46, 0}, {0.36, 0.24, 0.015});
    return rig;
}

// One particle per loop, with no steady rate, no speed and a lifetime equal to the loop: a new
// face appears as the old one expires, so a single still face seems to stay up. The limit of two
// leaves room for both at the turn of the loop.
Json EmojiBubble(double height) {
    Json ps = {
        {"type", "ParticleSystem"}, {"duration", 1.0},
        {"looping", true},          {"playOnAwake", true},
        {"startLifetime", 1.0},     {"startSpeed", 0.0},
        {"startSize", 0.75},        {"maxParticles", 2},
        {"rateOverTime", 0.0},      {"bursts", Json::array({{{"time", 0.0}, {"count", 1}, {"cycles", 1}}})},
        {"shapeAngle", 0.0}};
    // This name is also the path stored in the behaviour's emojiFx, so both use the one constant.
    return {{"name", HostagePrefabs::kEmojiFx},
            {"layer", HostagePrefabs::kHostageLayer},
            {"position", HostageRig::Round({0, height, 0})},
            {"components", Json::array({ps,
                                        {{"type", "ParticleSystemRenderer"}, {"material", Mat("Emoji")}},
                                        {{"type", "Emoji"}}})}};
}

// Wraps a rig as a complete prefab. `onBuilding` sets the bubble height and the stored state but
// not the animation, so a roof hostage also needs the roof controller passed in.
Json Hostage(const std::string& name, const HostageRig& rig, bool onBuilding, const std::string& controller) {
    // Above the head, and above the raised flag of a hostage waving from a roof.
    const double bubbleHeight = onBuilding ? 2.3 : 2.0;
    // The strings are object paths from the prefab root: "." is the root itself, which carries the
    // agent and the volume, and Model is the child with the Animator.
    Json hostage = {{"type", "BaseHostage"},
                    {"hostageAgent", "."},
                    {"hostageAnimator", "Model"},
                    {"hostageCol", "."},
                    {"hostageRenderer", HostagePrefabs::kRenderer},
                    {"deathMaterial", Mat("Dead")},
                    {"emojiFx", HostagePrefabs::kEmojiFx},
                    {"isOnBuildingState", onBuilding}};
    Json agent = {
        {"type", "NavMeshAgent"},   {"speed", 2.0},  {"angularSpeed", 540.0}, {"acceleration", 12.0},
        {"stoppingDistance", 0.35}, {"radius", 0.3}, {"height", 1.6}};
    // The hostage's own volume: a trigger, so monsters and thrown objects report touching it.
    Json volume = HostageRig::Capsule(0.32, 1.55, {0, 0.84, 0});
    // Capsule builds a solid collider, so the flag is added afterwards. The volume spans 0.84 -
    // 0.775 = 0.065 to 1.615, about the whole standing body.
    volume["isTrigger"] = true;
    // The model is lifted by 0.72 because its origin is at the hips, while the prefab's origin is
    // at the feet.
    return {{"name", name},
            {"layer", HostagePrefabs::kHostageLayer},
            {"components", Json::array({hostage, agent, volume})},
            {"children", Json::array({rig.Model({0, 0.72, 0}, controller), EmojiBubble(bubbleHeight)})}};
}

} // namespace

// Appends to `files` and leaves earlier entries alone. The order is fixed: the flat materials in
// table order, the emoji material, then the three prefabs.
void HostagePrefabs::Write(std::vector<GeneratedFile>& files) {
    for (const Colour& c : kColours)
        files.push_back(HostageRig::Material(Mat(c.name), c.rgb));
    // The bubble shows the first happy face until the hostage's own routine swaps it.
    files.push_back(
        HostageRig::Material(Mat("Emoji"), 0xFFFFFF, "sprites/emoji/Happy", "Particles/Standard Unlit"));

    // `about` is written behind a single //, so it must stay on one line or the rest would land in
    // the JSON.
    const struct {
        const char* name;
        HostageRig rig;
        bool onBuilding;
        const char* controller;
        const char* about;
    } looks[] = {
        {"HostageBoy", Boy(), false, AnimationSet::kHostageController, "A boy hostage in a red cap."},
        {"HostageGirl", Girl(), false, AnimationSet::kHostageController, "A girl hostage in a pink dress."},
        {"HostageOnBuilding", RoofWaver(), true, AnimationSet::kRoofHostageController,
         "A hostage stuck on a roof, waving a white flag."},
    };
    // The look's name serves as both file name and root object name, which keeps the two the same.
    for (const auto& look : looks)
        files.push_back(
            {std::string("prefabs/hostages/") + look.name + ".prefab.json",
             std::string(kHeader) + "// " + look.about + "\n" +
                 JsonLayout::Dump(Hostage(look.name, look.rig, look.onBuilding, look.controller)) + "\n"});
}
