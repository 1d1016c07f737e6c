// The shop screen's content rules on broken copies of the shipped game scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tests/support/SeededFaults.h"
#include "tests/support/ShippedContent.h"

using nlohmann::json;

namespace {

// Copies one scene only and puts it alone in the build list, since these cases edit nothing but
// the game scene.
ContentCopy GameSceneCopy() {
    return ContentCopy(
        {"data", "sprites", "materials", "textures", "meshes", "anim", "prefabs", "scenes/Game.scene.json"},
        {"scenes/Game"});
}

// Takes either an object, whose children it searches, or a plain array such as the scene's root
// list. That lets calls be nested from the root down, one name for each level.
json& Child(json& node, const std::string& name) {
    for (json& n : node.contains("children") ? node["children"] : node)
        if (n.value("name", "") == name)
            return n;
    throw std::runtime_error("no object " + name);
}

// The shop screen's node: Game/UI/ShopCharacter.
json& Shop(json& scene) {
    return Child(Child(scene["objects"], "UI"), "ShopCharacter");
}

// The screen's own fields are in component 1 of the node, so the order of its components matters
// to these edits.
json& Screen(json& scene) {
    return Shop(scene)["components"][1];
}

// Rows have the same form as in the general content test: name, edit, expected text. Positions
// such as components[3] refer to the shipped scene, and moving a component there means changing
// them here.
const SeededFault kShopFaults[] = {
    {"a bullet card missing",
     [](ContentCopy& c) {
         // Removes the last of 8 cards. The catalogue still has 8 entries, so the fault is 7
         // against 8.
         c.Edit("scenes/Game.scene.json",
                [](json& d) { Child(Shop(d), "TabSkinContent")["components"][3]["listItems"].erase(7); });
     },
     "scenes/Game.scene.json: UI/ShopCharacter/TabSkinContent.listItems: 7 cards for the 8 entries of "
     "listDataShopSkins"},
    {"the tabs swapped",
     [](ContentCopy& c) {
         // Both tabs still exist after the swap. The rule must notice that position 0 now names an
         // object without the TabHat component.
         c.Edit("scenes/Game.scene.json", [](json& d) {
             auto& tabs = Screen(d)["listContents"];
             std::swap(tabs[0], tabs[1]);
         });
     },
     "scenes/Game.scene.json: UI/ShopCharacter.listContents[0]: 'UI/ShopCharacter/TabSkinContent' has no "
     "TabHat "
     "component"},
    {"a card short of an action button",
     [](ContentCopy& c) {
         // Card6 on Page1 is entry 6 of listItemHats, which is how the report names it. Three of
         // its four buttons remain.
         c.Edit("scenes/Game.scene.json", [](json& d) {
             json& card = Child(Child(Child(Child(Shop(d), "TabHatContent"), "Content"), "Page1"), "Card6");
             card["components"][3]["listBtnBehavior"].erase(3);
         });
     },
     "scenes/Game.scene.json: UI/ShopCharacter/TabHatContent.listItemHats[6]: a card names the four action "
     "buttons"},
    {"no catalogue",
     [](ContentCopy& c) {
         c.Edit("scenes/Game.scene.json", [](json& d) { Screen(d)["dataShopSkin"] = ""; });
     },
     "scenes/Game.scene.json: UI/ShopCharacter: the shop screen's dataShopSkin does not name a DataShopSkin"},
};

class ShopScreenRulesSeeded : public testing::TestWithParam<SeededFault> {};

// Runs the full set of content rules, not just those of the shop, on a new copy for each row.
TEST_P(ShopScreenRulesSeeded, IsReportedWithFileAndPath) {
    ContentCopy copy = GameSceneCopy();
    GetParam().breakIt(copy);
    EXPECT_TRUE(ReportsSeededFault(RunContentRules(copy.root()), GetParam().fault));
}
INSTANTIATE_TEST_SUITE_P(Seeded, ShopScreenRulesSeeded, testing::ValuesIn(kShopFaults), SeededFaultName());

} // namespace
