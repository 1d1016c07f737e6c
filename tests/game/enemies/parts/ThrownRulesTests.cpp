// The rules on thrown, coin and broken-armour templates: quiet on the shipped content, and
// each seeded fault reported against its file and object.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "game/content/ContentDocs.h"
#include "game/enemies/parts/ThrownTemplateRules.h"
#include "tests/support/SeededFaults.h"
#include "tests/support/ShippedContent.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the thrown-template rules over one content tree and returns only what they add to the
// report. The registry stays empty, database faults go to a sink that drops them, and documents
// that fail to parse are noted in a separate report that is discarded, so the caller's
// expectations concern the rules alone.
engine::ContentReport Check(const fs::path& root) {
    engine::ComponentRegistry registry;
    engine::AssetDatabase db(root, registry);
    db.SetFaultSink([](const engine::ContentFault&) {});
    engine::ContentReport report;
    engine::ContentReport unparsed;
    ContentDocs docs(root, unparsed);
    ThrownTemplateRules::Check(db, docs, report);
    return report;
}

// The shipped prefabs, for a case to break.
ContentCopy PrefabCopy() {
    return ContentCopy({"prefabs"});
}

// Returns a reference into the document, so an assignment through it edits the JSON that the case
// is breaking. The first component of the type wins. A node with no components list iterates as
// empty and ends at the throw, so a case that no longer fits its template stops with a message
// instead of seeding nothing.
json& Component(json& node, const std::string& type) {
    for (json& c : node["components"])
        if (c["type"] == type)
            return c;
    throw std::runtime_error("no " + type);
}
// Takes out the first component of the type and leaves later ones of the same type in place.
void Remove(json& node, const std::string& type) {
    auto& list = node["components"];
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)["type"] == type) {
            // Erasing invalidates the iterators of the array, so the loop must not continue after
            // it.
            list.erase(it);
            return;
        }
    throw std::runtime_error("no " + type);
}
// Looks at direct children only, not deeper ones. The result can be handed to Component or Remove,
// as the "no trigger" case does to strip the collider from Reach.
json& Child(json& node, const std::string& name) {
    for (json& c : node["children"])
        if (c["name"] == name)
            return c;
    throw std::runtime_error("no child " + name);
}

// The baseline for the seeded cases: a fault already present in the shipped prefabs would also
// turn up in their copies and blur what each edit caused.
TEST(ThrownTemplateRules, ShippedTemplatesHaveNoFaults) {
    const engine::ContentReport report = Check(ShippedContent());
    EXPECT_TRUE(report.faults().empty()) << report.Summary();
}

// Each row holds a case name, the file to break, the edit and the message expected from it. The
// edit receives the root object of the template, so Component(d, ...) reaches the root's
// components and Child(d, ...) is needed for anything below. Indices in the messages count from
// zero: the edit to blockList[1] changes the second face.
const std::vector<SeededFault> kSeeded = {
    {"no reach", "prefabs/thrown/Rock.prefab.json",
     [](json& d) { Component(d, "ThrownObject")["radius"] = 0; },
     "prefabs/thrown/Rock.prefab.json: Rock: radius (the reach on hostages and buildings) must be above "
     "0"},
    {"a burst that does not exist", "prefabs/thrown/Barrel.prefab.json",
     [](json& d) { Component(d, "ThrownObject")["thrownExploreFx"] = "prefabs/effects/Gone"; },
     "Barrel: thrownExploreFx: template 'prefabs/effects/Gone' does not exist"},
    {"a burst that emits nothing", "prefabs/thrown/Ball.prefab.json",
     [](json& d) { Component(d, "ThrownObject")["thrownExploreFx"] = "prefabs/coins/CoinText"; },
     "Ball: thrownExploreFx: 'prefabs/coins/CoinText' has no particle system"},
    {"no burst", "prefabs/thrown/Bomb.prefab.json",
     [](json& d) { Component(d, "ThrownObject").erase("thrownExploreFx"); },
     "Bomb: thrownExploreFx names no template"},
    {"no thrown object", "prefabs/thrown/Teddy.prefab.json", [](json& d) { Remove(d, "ThrownObject"); },
     "Teddy: a thrown template needs a ThrownObject"},
    {"no rigid body", "prefabs/thrown/Rock.prefab.json", [](json& d) { Remove(d, "Rigidbody"); },
     "Rock: the thrown object has no rigid body on its root"},
    {"no trigger", "prefabs/thrown/Rock.prefab.json",
     [](json& d) { Remove(Child(d, "Reach"), "SphereCollider"); }, "Rock: no trigger volume"},
    {"no solid volume", "prefabs/thrown/Ball.prefab.json", [](json& d) { Remove(d, "SphereCollider"); },
     "Ball: no solid collision volume"},
    {"no faces", "prefabs/thrown/LetterBlocks.prefab.json",
     [](json& d) { Component(d, "LetterBlocks")["blockList"] = json::array(); },
     "LetterBlocks: LetterBlocks has no faces (blockList)"},
    {"a face that is not there", "prefabs/thrown/LetterBlocks.prefab.json",
     [](json& d) { Component(d, "LetterBlocks")["blockList"][1] = "BlockZ"; },
     "LetterBlocks: blockList[1]: names no object of the template"},
    {"a coin without its text", "prefabs/coins/Coin.prefab.json",
     [](json& d) { Component(d, "EnemyCoin").erase("coinTextUITemplate"); },
     "prefabs/coins/Coin.prefab.json: Coin: coinTextUITemplate names no template"},
    {"a coin text that is no text", "prefabs/coins/Coin.prefab.json",
     [](json& d) { Component(d, "EnemyCoin")["coinTextUITemplate"] = "prefabs/thrown/Rock"; },
     "Coin: coinTextUITemplate: 'prefabs/thrown/Rock' has no CoinTextUI"},
    {"a coin body elsewhere", "prefabs/coins/Coin.prefab.json",
     [](json& d) { Component(d, "EnemyCoin")["CoinRb"] = "Rim"; }, "Coin: CoinRb names no rigid body"},
    {"a label without its text", "prefabs/coins/CoinText.prefab.json",
     [](json& d) { Component(d, "CoinTextUI")["coinTxt"] = "Nothing"; },
     "CoinText: coinTxt names no TextMesh"},
    {"coins that are no coins", "prefabs/effects/CoinFx.prefab.json",
     [](json& d) { Component(d, "CoinRagdoll")["coinTemplate"] = "prefabs/thrown/Rock"; },
     "CoinFx: coinTemplate: 'prefabs/thrown/Rock' has no EnemyCoin"},
    {"a plate with no fragments", "prefabs/armor/BrokenPlateHelmet.prefab.json",
     [](json& d) { Component(d, "Armor")["brokenPieceList"] = json::array(); },
     "BrokenPlateHelmet: Armor lists no fragments"},
    {"a fragment without a body", "prefabs/armor/BrokenPlateFront.prefab.json",
     [](json& d) { Remove(Child(d, "Piece2"), "Rigidbody"); },
     "BrokenPlateFront: brokenPieceList[2]: fragment 'Piece2' has no rigid body"},
    {"a fragment the gun would hit", "prefabs/armor/BrokenPlateBack.prefab.json",
     [](json& d) { Child(d, "Piece0")["layer"] = 0; },
     "BrokenPlateBack: brokenPieceList[0]: fragment 'Piece0' is not on layer 11"},
    {"a plate without armour", "prefabs/armor/BrokenPlateBack.prefab.json",
     [](json& d) { Remove(d, "Armor"); }, "BrokenPlateBack: a broken plate needs an Armor"},
};

class ThrownTemplateRulesSeeded : public testing::TestWithParam<SeededFault> {};

// Breaks one file in a copy of the prefabs, runs the rules over that copy, and expects the row's
// message. The loop then requires that each reported fault names the edited file, so an edit that
// makes another template fail as well, say through a reference to the broken one, fails the case.
TEST_P(ThrownTemplateRulesSeeded, IsReportedAgainstTheBrokenFileOnly) {
    ContentCopy copy = PrefabCopy();
    GetParam().breakIt(copy);
    const engine::ContentReport report = Check(copy.root());
    EXPECT_TRUE(ReportsSeededFault(report, GetParam().fault));
    for (const auto& f : report.faults())
        EXPECT_EQ(f.file, GetParam().file) << "a fault outside the broken file: " << f.ToString();
}
// Each row of kSeeded becomes a test of its own, so adding a row is enough to cover another rule.
INSTANTIATE_TEST_SUITE_P(Seeded, ThrownTemplateRulesSeeded, testing::ValuesIn(kSeeded), SeededFaultName());

} // namespace
