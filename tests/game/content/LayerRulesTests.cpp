/*
 * Checks the layer rules alone, without the other content rules, on small temporary folders. The
 * shipped layer table must pass by itself; then each case changes a new copy of the table, adds a
 * tiny scene and looks for one expected text in the joined fault list. A case can produce further
 * faults besides its own, so the texts are searched for and not compared whole.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/content/ContentDocs.h"
#include "game/content/LayerRules.h"
#include "tests/support/SeededFaults.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Joins the faults into one text, a line for each. An empty result therefore means no faults,
// which the first test compares with directly.
std::string Faults(const fs::path& root) {
    const engine::ContentReport report = RunRuleSet<LayerRules>(root);
    std::string all;
    for (const auto& f : report.faults())
        all += f.ToString() + "\n";
    return all;
}

TEST(LayerRules, ShippedTableHasEveryLayerTheGameTests) {
    TempDir dir; // the table alone: the shipped objects are the content rules' test
    fs::copy_file(ShippedContent() / "layers.json", dir.path() / "layers.json");
    EXPECT_EQ(Faults(dir.path()), "");
}

// Each case breaks a copy of the shipped table (or adds a scene) and expects its fault.
TEST(LayerRules, EachBrokenTableOrObjectIsNamed) {
    // `edit` gets only the table's "layers" object. The keys are layer numbers written as text.
    struct Case {
        const char* name;
        std::function<void(json& layers)> edit;
        const char* expected;
    };
    // Two spellings matter: the rule looks for "Radgoll" exactly, so naming layer 13 "Ragdoll"
    // breaks it. The third case relies on layer 19 being called "Brick". The last leaves the table
    // alone and relies on layer 30 having no name.
    const Case cases[] = {
        {"numbered layer unnamed", [](json& l) { l.erase("19"); },
         "layers.json: layers/19: layer 19 (building bricks)"},
        {"looked-up name missing", [](json& l) { l["13"] = "Ragdoll"; }, "no layer is named \"Radgoll\""},
        {"name used twice", [](json& l) { l["30"] = "Brick"; }, "layers/30: \"Brick\" also names layer 19"},
        {"object on an unnamed layer", [](json&) {},
         "scenes/Yard.scene.json: Yard/Shed/Door: is on layer 30"},
    };
    for (const Case& c : cases) {
        // Made inside the loop, so no table or scene is left over from the case before.
        TempDir dir;
        std::ifstream in(ShippedContent() / "layers.json");
        // The last two arguments make bad JSON throw and let the table contain comments.
        json table = json::parse(in, nullptr, true, true);
        c.edit(table["layers"]);
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the rules read it.
        std::ofstream(dir.path() / "layers.json") << table.dump(2);
        fs::create_directories(dir.path() / "scenes");
        // Shed sets no layer and Door sits two levels down, so the expected path Yard/Shed/Door
        // shows that the check descends through children.
        std::ofstream(dir.path() / "scenes/Yard.scene.json") << R"({"objects": [{"name": "Yard", "layer": 8,
            "children": [{"name": "Shed", "children": [{"name": "Door", "layer": 30}]}]}]})";
        const std::string faults = Faults(dir.path());
        EXPECT_NE(faults.find(c.expected), std::string::npos) << c.name << ":\n" << faults;
    }
}

} // namespace
