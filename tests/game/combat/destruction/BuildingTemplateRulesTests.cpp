// The rules of breakable templates: the shipped ones keep them, and seeded faults in copies are
// reported with the file and the object path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentReport.h"
#include "game/combat/destruction/BuildingTemplateRules.h"
#include "game/content/ContentDocs.h"
#include "tests/support/SeededFaults.h"
#include "tests/support/ShippedContent.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the building template rules over a content folder and expects two things: no report for
// content as shipped, and a matching report for each seeded fault. The helpers below walk a
// prefab's JSON and hand back references into it, so an edit through them changes the document
// itself. Each row of kSeeded names a file, an edit and the text the report must hold. A
// parameterised test makes a fresh copy of a few shipped files, applies one row and checks the
// report, while an unedited copy shows that copying alone raises nothing.
engine::ContentReport Check(const fs::path& root) {
    return RunRuleSet<BuildingTemplateRules>(root);
}

// One shipped building, the shipped props and one town level, to break.
ContentCopy BuildingCopy() {
    // Every file a kSeeded row edits has to be covered by this list; the pumpkin and the spawner
    // come in with the whole props folder.
    return ContentCopy(
        {"prefabs/buildings/HouseRed.prefab.json", "prefabs/props", "scenes/Level05.scene.json"});
}

// Returns the first match in this one array, without looking into nested children. The reference
// points into the array, so it must not be used after an insert or erase there.
json& Named(json& nodes, const std::string& name) {
    for (json& n : nodes)
        if (n.value("name", "") == name)
            return n;
    // Throwing makes a seeded case fail when the shipped file no longer has the object its edit
    // needs.
    throw std::runtime_error("no object " + name);
}
json& Component(json& node, const std::string& type) {
    for (json& c : node["components"])
        if (c["type"] == type)
            return c;
    throw std::runtime_error("no component " + type);
}
json& Block(json& b) {
    return b["children"][0];
}
json& Broken(json& b) {
    return b["children"][1];
}
json& BrickOf(json& b, const std::string& name) {
    return Named(Broken(b)["children"], name);
}
json& Lists(json& b) {
    return Component(Broken(b), "BrokenBuilding");
}

TEST(BuildingTemplateRules, ShippedTemplatesAndScenesKeepThem) {
    const engine::ContentReport report = Check(ShippedContent());
    EXPECT_TRUE(report.empty()) << report.Summary();
}

const char* const kHouse = "prefabs/buildings/HouseRed.prefab.json";
const char* const kPumpkin = "prefabs/props/Pumpkin.prefab.json";
const char* const kSpawner = "prefabs/props/StreetPropSpawner.prefab.json";
const char* const kLevel = "scenes/Level05.scene.json";

// Rows lean on the shipped data as it stands. For example, brickList5[5] is right only while
// HouseRed ships five entries in that list, because push_back then puts the new one at index 5.
const std::vector<SeededFault> kSeeded = {
    {"a brick off the brick layer", kHouse, [](json& b) { BrickOf(b, "Front03")["layer"] = 0; },
     "HouseRed/Broken/Front03: the brick is on layer 0"},
    {"a brick that falls at once", kHouse,
     [](json& b) { Component(BrickOf(b, "Left02"), "Rigidbody")["isKinematic"] = false; },
     "HouseRed/Broken/Left02: the brick's Rigidbody must be kinematic"},
    {"a brick without a collider", kHouse,
     [](json& b) {
         auto& cs = BrickOf(b, "Top01")["components"];
         // Works only while the collider is the last component of Top01; with another order a
         // different component would go.
         cs.erase(cs.end() - 1);
     },
     "HouseRed/Broken/Top01: the brick has no collider"},
    {"a brick in two sections", kHouse, [](json& b) { Lists(b)["brickList2"].push_back("Broken/Front03"); },
     "HouseRed/Broken/Front03: the brick is in 2 sections"},
    {"a brick in no section", kHouse,
     [](json& b) {
         auto& list = Lists(b)["brickList4"];
         // The first entry of this list is Back00, the brick the expected text names.
         list.erase(list.begin());
     },
     "HouseRed/Broken/Back00: the brick is in no section"},
    {"a list entry naming no brick", kHouse, [](json& b) { Lists(b)["brickList5"].push_back("Block/Body"); },
     "HouseRed/Broken: BrokenBuilding.brickList5[5]: \"Block/Body\" is not a brick"},
    {"an empty section", kHouse, [](json& b) { Lists(b)["brickList3"] = json::array(); },
     "BrokenBuilding.brickList3 is empty"},
    {"child 0 of the broken version not a brick", kHouse,
     [](json& b) {
         auto& children = Broken(b)["children"];
         // The new child goes in front, so every brick moves up one index; the sections name
         // bricks by path and still match.
         children.insert(children.begin(), json{{"name", "Rubble"}});
     },
     "HouseRed/Broken: child 0 of the broken version (\"Rubble\") must be a brick in a section"},
    {"a brick under a group", kHouse,
     [](json& b) {
         auto& children = Broken(b)["children"];
         // Copied by value, since after the erase below a reference into the array would no longer
         // lead to this brick.
         json brick = BrickOf(b, "Right01");
         children.erase(std::find_if(children.begin(), children.end(),
                                     [](const json& n) { return n["name"] == "Right01"; }));
         // The brick keeps its name and contents, so only its depth breaks a rule; the reported
         // path gains the Group level.
         children.push_back(json{{"name", "Group"}, {"children", json::array({brick})}});
     },
     "HouseRed/Broken/Group/Right01: a brick must be a direct child"},
    {"two bricks of one name", kHouse, [](json& b) { BrickOf(b, "Back02")["name"] = "Back01"; },
     "HouseRed/Broken/Back01: another brick of this building has the same name"},
    {"the intact block off its layer", kHouse, [](json& b) { Block(b)["layer"] = 0; },
     "HouseRed/Block: the intact block is on layer 0"},
    {"an apartment without a trigger", kHouse,
     [](json& b) { Component(Block(b), "BoxCollider")["isTrigger"] = false; },
     "HouseRed/Block: an Apartment reacts to monsters entering its trigger volume"},
    {"an intact block the bake walks over", kHouse,
     [](json& b) { Component(Block(b), "NavMeshSource")["walkable"] = true; },
     "HouseRed/Block: the intact block needs a NavMeshSource that is not walkable"},
    {"the broken version shown from the start", kHouse, [](json& b) { Broken(b)["active"] = true; },
     "HouseRed/Broken: the broken version is hidden"},
    {"a building of one child", kHouse, [](json& b) { b["children"].erase(1); },
     "HouseRed: a building has two children"},
    {"a pumpkin off its layer", kPumpkin, [](json& p) { p["layer"] = 0; },
     "prefabs/props/Pumpkin.prefab.json: Pumpkin: is on layer 0"},
    {"a fragment that falls at once", kPumpkin,
     [](json& p) { Component(Named(p["children"], "Piece2"), "Rigidbody")["isKinematic"] = false; },
     "Pumpkin.pumpkinPieces[2]: a fragment is kinematic"},
    {"a pumpkin without its box", kPumpkin,
     [](json& p) { Component(p, "Pumpkin")["pumpkinCol"] = "Piece0/Rib"; },
     "Pumpkin.pumpkinCol must name an object with a BoxCollider"},
    {"a spawner of one prop", kSpawner,
     [](json& s) { Component(s, "ObjectSpawning")["generatedObjectArray"] = {"prefabs/props/Crate"}; },
     "StreetPropSpawner: ObjectSpawning.generatedObjectArray: the draw never takes the last entry"},
    {"a spawner of a missing prop", kSpawner,
     [](json& s) { Component(s, "ObjectSpawning")["generatedObjectArray"][1] = "prefabs/props/Nothing"; },
     "ObjectSpawning.generatedObjectArray[1]: \"prefabs/props/Nothing\" is not a template"},
    {"a building placed inside a group", kLevel,
     [](json& scene) {
         auto& objects = scene["objects"];
         auto it =
             std::find_if(objects.begin(), objects.end(), [](const json& o) { return o.contains("prefab"); });
         // Copied before the erase, which invalidates the iterator. The first object with a prefab
         // key has to be a building for the expected text to fit.
         json building = *it;
         objects.erase(it);
         // Looked up after the erase, because erasing shifts the later objects.
         Named(objects, "Buildings")["children"].push_back(building);
     },
     "must be a top-level object of its scene"},
    {"a prop listed as a building", kLevel,
     [](json& scene) {
         Component(Named(scene["objects"], "LevelManager"), "LevelManager")["BuildingData"].push_back(
             "prefabs/props/Crate");
     },
     "scenes/Level05.scene.json: LevelManager: BuildingData"},
};

// The baseline for the seeded cases: with only part of the content copied, no rule may complain,
// or a seeded report could not be laid to its fault.
TEST(BuildingTemplateRules, AnUntouchedCopyKeepsThem) {
    ContentCopy untouched = BuildingCopy();
    const engine::ContentReport report = Check(untouched.root());
    EXPECT_TRUE(report.empty()) << report.Summary();
}

class BuildingTemplateRulesSeeded : public testing::TestWithParam<SeededFault> {};

TEST_P(BuildingTemplateRulesSeeded, IsReportedWithFileAndPath) {
    ContentCopy copy = BuildingCopy();
    GetParam().breakIt(copy);
    EXPECT_TRUE(ReportsSeededFault(Check(copy.root()), GetParam().fault));
}
// One test per row. googletest needs the generated names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Seeded, BuildingTemplateRulesSeeded, testing::ValuesIn(kSeeded), SeededFaultName());

} // namespace
