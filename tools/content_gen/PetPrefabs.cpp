/*
 * Generates the puppy and kitten prefabs and the flat-coloured materials they wear. A shared
 * four-legged rig supplies bones, body, legs, head and eyes, and each kind then adds its own face,
 * ears, collar and tail to the copy it gets back. The finished rig becomes the model child under a
 * root holding the controller and the navigation agent. Materials and rigs meet only through path
 * strings, so the colour table and the names given to the pieces must agree.
 */
#include "tools/content_gen/PetPrefabs.h"

#include <cstdint>
#include <string>

#include "tools/content_gen/AnimationSet.h"
#include "tools/content_gen/HostageRig.h"
#include "tools/content_gen/JsonLayout.h"
#include "tools/content_gen/SoftToyRig.h"

namespace {

using Json = HostageRig::Json;
using Rig = SoftToyRig;

constexpr const char* kHeader =
    "// Written by tools/content_gen: change the generator and regenerate, not this file.\n";

// Used both for writing a material and for referring to it from a piece, so the two paths can't
// drift apart: "Nose" gives materials/hostages/PetNose in both places.
std::string Mat(const char* name) {
    return std::string("materials/hostages/Pet") + name;
}

struct Colour {
    const char* name;
    uint32_t rgb;
};
// Every name passed to Mat in this generator needs a row here, because Write creates pet materials
// from this table alone. A misspelt name still compiles and leaves a piece pointing at a material
// that is not generated here.
constexpr Colour kColours[] = {{"PuppyFur", 0xF2D2A2}, {"PuppyEar", 0x9C6B4A},   {"PuppyCollar", 0xFF5A6E},
                               {"KittyFur", 0xFFA54F}, {"KittyBelly", 0xFFF0DC}, {"KittyCollar", 0x3FB6F2},
                               {"Nose", 0x3A2E3F},     {"Eye", 0x2C2433},        {"Tongue", 0xFF8FA5}};

// Four legs on the same twelve bones: the arms are the front legs, the spine runs forward.
HostageRig Quadruped(const char* fur, const char* paws) {
    // Added down each limb, the heights nearly match: spine, arm, forearm and paw give 0.02 - 0.06
    // - 0.17 - 0.06 = -0.27, and upper leg, leg and paw give -0.04 - 0.16 - 0.08 = -0.28. Change
    // one limb and the other must follow, as must the 0.33 lift in Pet.
    HostageRig rig({{Rig::kSpine, {0, 0.02, 0.18}},
                    {Rig::kNeck, {0, 0.1, 0.3}},
                    {Rig::kHead, {0, 0.06, 0.04}},
                    {Rig::kLeftArm, {-0.11, -0.06, 0.28}},
                    {Rig::kRightArm, {0.11, -0.06, 0.28}},
                    {Rig::kLeftForeArm, {0, -0.17, 0}},
                    {Rig::kRightForeArm, {0, -0.17, 0}},
                    {Rig::kLeftUpLeg, {-0.11, -0.04, 0}},
                    {Rig::kRightUpLeg, {0.11, -0.04, 0}},
                    {Rig::kLeftLeg, {0, -0.16, 0}},
                    {Rig::kRightLeg, {0, -0.16, 0}}});
    rig.Piece(Rig::kSpine, "Body", "Sphere", Mat(fur), {0, 0, 0.08}, {0.36, 0.32, 0.6});
    rig.Piece(Rig::kHips, "Rump", "Sphere", Mat(fur), {0, 0, -0.02}, {0.34, 0.3, 0.3});
    for (const char* side : {"Left", "Right"}) {
        // The side word both selects the bones and ends the piece names, as in FrontLegLeft, so
        // the first letter is enough to tell them apart.
        const bool left = side[0] == 'L';
        const std::string_view arm = left ? Rig::kLeftArm : Rig::kRightArm;
        const std::string_view foreArm = left ? Rig::kLeftForeArm : Rig::kRightForeArm;
        const std::string_view upLeg = left ? Rig::kLeftUpLeg : Rig::kRightUpLeg;
        const std::string_view leg = left ? Rig::kLeftLeg : Rig::kRightLeg;
        rig.Piece(arm, std::string("FrontLeg") + side, "Capsule", Mat(fur), {0, -0.08, 0}, {0.1, 0.1, 0.1});
        rig.Piece(foreArm, std::string("FrontPaw") + side, "Sphere", Mat(paws), {0, -0.06, 0.02},
                  {0.11, 0.07, 0.14});
        rig.Piece(upLeg, std::string("Haunch") + side, "Sphere", Mat(fur), {0, -0.05, 0}, {0.14, 0.2, 0.2});
        rig.Piece(leg, std::string("BackPaw") + side, "Sphere", Mat(paws), {0, -0.08, 0.02},
                  {0.11, 0.07, 0.14});
    }
    rig.Piece(Rig::kHead, "Head", "Sphere", Mat(fur), {0, 0.06, 0.04}, {0.34, 0.3, 0.3});
    rig.Piece(Rig::kHead, "EyeLeft", "Sphere", Mat("Eye"), {-0.07, 0.1, 0.18}, {0.05, 0.06, 0.03});
    rig.Piece(Rig::kHead, "EyeRight", "Sphere", Mat("Eye"), {0.07, 0.1, 0.18}, {0.05, 0.06, 0.03});
    return rig;
}

HostageRig Puppy() {
    HostageRig rig = Quadruped("PuppyFur", "PuppyFur");
    rig.Piece(Rig::kHead, "Snout", "Sphere", Mat("PuppyFur"), {0, 0.01, 0.2}, {0.16, 0.12, 0.14});
    // The snout reaches 0.2 + 0.14 / 2 = 0.27 forward, so a nose centred there is half sunk and
    // half showing. Move them together.
    rig.Piece(Rig::kHead, "Nose", "Sphere", Mat("Nose"), {0, 0.04, 0.27}, {0.06, 0.045, 0.04});
    rig.Piece(Rig::kHead, "Tongue", "Sphere", Mat("Tongue"), {0, -0.04, 0.24}, {0.05, 0.02, 0.05});
    // Mirroring an ear means negating both its x offset and its z rotation.
    rig.Piece(Rig::kHead, "EarLeft", "Sphere", Mat("PuppyEar"), {-0.17, 0.04, 0.02}, {0.08, 0.2, 0.12},
              {0, 0, -15});
    rig.Piece(Rig::kHead, "EarRight", "Sphere", Mat("PuppyEar"), {0.17, 0.04, 0.02}, {0.08, 0.2, 0.12},
              {0, 0, 15});
    rig.Piece(Rig::kNeck, "Collar", "Cylinder", Mat("PuppyCollar"), {0, -0.02, 0}, {0.24, 0.025, 0.24},
              {-30, 0, 0});
    rig.Piece(Rig::kHips, "Tail", "Capsule", Mat("PuppyEar"), {0, 0.12, -0.17}, {0.06, 0.1, 0.06},
              {-40, 0, 0});
    return rig;
}

HostageRig Kitty() {
    HostageRig rig = Quadruped("KittyFur", "KittyBelly");
    rig.Piece(Rig::kHead, "Muzzle", "Sphere", Mat("KittyBelly"), {0, 0, 0.17}, {0.14, 0.09, 0.08});
    rig.Piece(Rig::kHead, "Nose", "Sphere", Mat("Tongue"), {0, 0.03, 0.21}, {0.04, 0.03, 0.03});
    // A square turned 45 degrees stands on its corner, which makes a pointed ear. It looks the
    // same mirrored, so both ears share one rotation.
    rig.Piece(Rig::kHead, "EarLeft", "Cube", Mat("KittyFur"), {-0.1, 0.21, 0.02}, {0.09, 0.09, 0.03},
              {0, 0, 45});
    rig.Piece(Rig::kHead, "EarRight", "Cube", Mat("KittyFur"), {0.1, 0.21, 0.02}, {0.09, 0.09, 0.03},
              {0, 0, 45});
    // The underside lies at -0.06 - 0.11 = -0.17, just below the body's -0.16, so the pale patch
    // shows underneath while the narrower width keeps it off the flanks.
    rig.Piece(Rig::kSpine, "Belly", "Sphere", Mat("KittyBelly"), {0, -0.06, 0.1}, {0.26, 0.22, 0.44});
    rig.Piece(Rig::kNeck, "Collar", "Cylinder", Mat("KittyCollar"), {0, -0.02, 0}, {0.22, 0.025, 0.22},
              {-30, 0, 0});
    rig.Piece(Rig::kHips, "Tail", "Capsule", Mat("KittyFur"), {0, 0.2, -0.16}, {0.06, 0.18, 0.06},
              {-20, 0, 0});
    return rig;
}

Json Pet(const std::string& name, const HostageRig& rig) {
    Json pet = {{"type", "PetController"}, {"animator", "Model"}, {"navMeshAgent", "."}};
    // At these values the agent reaches full speed in 8 / 20 = 0.4 seconds and turns right round
    // in half a second.
    Json agent = {
        {"type", "NavMeshAgent"},  {"speed", 8.0},   {"angularSpeed", 720.0}, {"acceleration", 20.0},
        {"stoppingDistance", 0.2}, {"radius", 0.25}, {"height", 0.6}};
    // The explicit array keeps children a list even though it holds one model; bare braces around
    // a single value can be read as the value itself.
    return {{"name", name},
            {"components", Json::array({pet, agent})},
            {"children", Json::array({rig.Model({0, 0.33, 0}, AnimationSet::kPetController)})}};
}

} // namespace

void PetPrefabs::Write(std::vector<GeneratedFile>& files) {
    // Entries are appended, so whatever the caller already collected stays in place.
    for (const Colour& c : kColours)
        files.push_back(HostageRig::Material(Mat(c.name), c.rgb));
    const struct {
        const char* name;
        HostageRig rig;
        const char* about;
    } pets[] = {{"Puppy", Puppy(), "A floppy-eared puppy that trots after its owner."},
                {"Kitty", Kitty(), "An orange kitten that trots after its owner."}};
    // The description goes after a single comment marker, so it must stay on one line. The result
    // is JSON behind comment lines, which a strict JSON parser rejects.
    for (const auto& p : pets)
        files.push_back(
            {std::string("prefabs/pets/") + p.name + ".prefab.json",
             std::string(kHeader) + "// " + p.about + "\n" + JsonLayout::Dump(Pet(p.name, p.rig)) + "\n"});
}
