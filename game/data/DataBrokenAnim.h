#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/FieldsFwd.h"

// The clips a monster switches to as it loses limbs, one per override slot, in slot order
// (BrokenLeftArm 0 ... Break 8). Clips are named by clip id: they are authored with the monster
// animation, and the content rules warn while a set's clips are still missing.
class DataBrokenAnim : public engine::DataAsset {
public:
    static void Describe(engine::Fields<DataBrokenAnim>& f);

    static constexpr int kClipCount = 9;
    // The slot names, in list order.
    static constexpr std::array<std::string_view, kClipCount> kSlotNames = {
        "BrokenLeftArm", "BrokenRightArm", "BrokenLeftLeg", "BrokenRightLeg", "CrawlUp",
        "CrawlMove",     "StompLeft",      "StompRight",    "Break"};

    std::vector<std::string> BrokenAnimList;

    // The clip id of a slot, or empty when the list is too short.
    std::string ClipId(int slot) const;
};
