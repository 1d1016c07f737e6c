#pragma once

#include <array>
#include <vector>

#include "tools/content_gen/ContentGenerator.h"

// Writes the characters' clips and controllers under anim/: the monster controller and its
// clips, the nine broken-limb clips of every clip set, the hostage and the pet controllers.
class AnimationSet {
public:
    // Broken-limb slots in override order (the order of a DataBrokenAnim list).
    static constexpr std::array<const char*, 9> kClipSlots = {
        "BrokenLeftArm", "BrokenRightArm", "BrokenLeftLeg", "BrokenRightLeg", "CrawlUp",
        "CrawlMove",     "StompLeft",      "StompRight",    "Break"};
    // Clip sets: "Shared" for the monsters without a set of their own, then the owners.
    static constexpr std::array<const char*, 9> kClipSets = {"Shared", "Baby", "Titan", "Green", "Orange",
                                                             "Purple", "Blue", "Mommy", "Bunny"};

    static constexpr const char* kMonsterController = "anim/monsters/Monster";
    static constexpr const char* kHostageController = "anim/hostages/Hostage";
    // The same machine for a hostage on a roof, which stands waving until it is told otherwise.
    static constexpr const char* kRoofHostageController = "anim/hostages/HostageOnBuilding";
    static constexpr const char* kPetController = "anim/pets/Pet";

    // The clip id of a set's slot, e.g. "anim/monsters/Titan/BrokenLeftArm".
    static std::string BrokenClipId(const char* set, const char* slot);

    static void Write(std::vector<GeneratedFile>& files);
};
