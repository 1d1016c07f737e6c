/*
 * Runs the content rules over the shipped content, which must give no faults, and over temporary
 * copies that each have something broken in them. A table pairs an edit of a copy with the fault
 * text it must cause, and one parameterised test walks that table with a new copy for each row.
 * The edits reach into scene JSON through small lookup helpers, so they depend on object names and
 * on the position of components in the shipped files. A last test writes house scenes built in
 * code, to compare room items with their icon rows without touching a shipped scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tests/support/SeededFaults.h"
#include "tests/support/ShippedContent.h"

using nlohmann::json;

namespace {

// The scenes a broken copy holds (the game scene first), with a build list of just them: the
// rules read every scene, and a few of each kind show the faults.
const std::vector<std::string> kCopiedScenes = {"Game",    "Bonus2",  "Level02", "Level03", "Level04",
                                                "Level05", "Level07", "Level10", "Level21", "Level25"};

// The shipped data assets, sprites, materials, templates and the scenes above, to break.
ContentCopy BrokenCopy() {
    // These are whole folders. Scenes are added below one file at a time, because only the listed
    // ones are copied.
    std::vector<std::string> parts = {"data",   "sprites", "materials", "textures",
                                      "meshes", "anim",    "prefabs"};
    // The build list names a scene without its ending (scenes/Level07), while the file to copy
    // needs it (scenes/Level07.scene.json). Positions follow kCopiedScenes: Level07 is seventh
    // there, so it gets build index 6, the number the last seeded case expects. Inserting a scene
    // before it changes that text.
    std::vector<std::string> build;
    for (const std::string& scene : kCopiedScenes) {
        parts.push_back("scenes/" + scene + ".scene.json");
        build.push_back("scenes/" + scene);
    }
    return ContentCopy(parts, build);
}

// The root object or child of `nodes` with this name (the test's own content: it exists).
json& Named(json& nodes, const std::string& name) {
    // Only direct entries of the array are searched, so deeper objects need nested calls. The
    // result refers into the document: edits through it change the scene, and adding or removing
    // entries in the same array can invalidate it.
    for (json& n : nodes)
        if (n.value("name", "") == name)
            return n;
    // Throwing makes a renamed object show up as a named error in the test, instead of an edit
    // that lands nowhere.
    throw std::runtime_error("no object " + name);
}
// Gives the first component of the root object Layout, so the spawn layout has to stay at position
// 0 there. The non-const [] of the JSON library adds a null for a missing key, so a misspelt key
// does not throw by itself.
json& LayoutOf(json& scene) {
    return Named(scene["objects"], "Layout")["components"][0];
}
// Same position rule as LayoutOf: the level manager's fields are read from component 0.
json& ManagerOf(json& scene) {
    return Named(scene["objects"], "LevelManager")["components"][0];
}

// Reads the shipped folder itself and not a copy. It asks for an empty fault list, which is the
// baseline for the seeded cases: a fault found there should come from the edit. The summary is
// printed on failure to show which file is meant.
TEST(ContentRules, ShippedContentHasNoFaults) {
    engine::ContentReport report = RunContentRules(ShippedContent());
    EXPECT_TRUE(report.faults().empty()) << report.Summary();
}

// Each row holds a case name, the edit that breaks the copy and the text the report must then
// contain. Some texts leave out the file and begin at the field. The numbers in them come from the
// shipped data after the edit, so a change to that data, such as a ninth weapon, can require new
// texts here.
const std::vector<SeededFault> kSeeded = {
    {"a gun type without a template",
     [](ContentCopy& c) {
         // Erasing an object member by key does nothing if the key is absent, so a renamed gun
         // would leave the copy unbroken and the case would fail for want of a fault. Erasing an
         // array element by index, as in later cases, throws when the index is past the end.
         c.Edit("data/DataGun.asset.json", [](json& d) { d["DataGunList"].erase("Plasma"); });
     },
     "data/DataGun.asset.json: DataGunList[Plasma]: no gun template"},
    {"an offer of one gun",
     [](ContentCopy& c) {
         // Keeps entry 0 and drops the rest: one entry is the largest list that still breaks the
         // minimum of two.
         c.Edit("data/DataGunItemReward.asset.json", [](json& d) {
             auto& list = d["DestroyGunItemList"];
             list.erase(list.begin() + 1, list.end());
         });
     },
     "data/DataGunItemReward.asset.json: DestroyGunItemList: the offer needs at least two entries"},
    {"the normal gun on offer",
     [](ContentCopy& c) {
         // The list keeps its length, so the rule on the kind of gun is tested apart from the one
         // on the number of entries.
         c.Edit("data/DataGunItemReward.asset.json",
                [](json& d) { d["DestroyGunItemList"][1]["GunTypeName"] = "Normal"; });
     },
     "DestroyGunItemList[1].GunTypeName: the offer lends destroy guns"},
    {"a catalogue id away from its position",
     [](ContentCopy& c) {
         // A catalogue id must equal its index. Entry 3 claims id 4, and the text has to give both
         // numbers.
         c.Edit("data/DataShopSkin.asset.json", [](json& d) { d["listDataShopSkins"][3]["idSkin"] = 4; });
     },
     "data/DataShopSkin.asset.json: listDataShopSkins[3].idSkin: the item at position 3 must have id 3, "
     "it has 4"},
    {"a clip set of eight clips",
     [](ContentCopy& c) {
         // Index 8 is the ninth clip, so eight remain, one fewer than the override slots.
         c.Edit("data/DataBrokenAnimTitan.asset.json", [](json& d) { d["BrokenAnimList"].erase(8); });
     },
     "data/DataBrokenAnimTitan.asset.json: BrokenAnimList: a clip set holds nine clips, one per override "
     "slot; "
     "this one has 8"},
    {"a clip slot left empty",
     [](ContentCopy& c) {
         // Overwrites the slot instead of erasing it, so the list keeps its length and the later
         // clips keep their slots. The report has to name the slot as well as the index: 5 is
         // CrawlMove.
         c.Edit("data/DataBrokenAnim.asset.json", [](json& d) { d["BrokenAnimList"][5] = ""; });
     },
     "BrokenAnimList[5] (CrawlMove): no clip"},
    {"a monster kind without an icon",
     [](ContentCopy& c) {
         // The icon list is indexed by monster kind and Vasto is 15, the last one. Removing it
         // moves no other kind's icon; erasing an earlier index would shift those after it.
         c.Edit("data/DataTypeEnemyIcon.asset.json", [](json& d) { d["DataEnemyIconList"].erase(15); });
     },
     "data/DataTypeEnemyIcon.asset.json: DataEnemyIconList[15]: no icon for the monster kind Vasto"},
    {"a sprite file that is gone", [](ContentCopy& c) { c.Remove("sprites/monsters/Ghost.sprite.json"); },
     "DataEnemyIconList[7] (Ghost): no sprite is assigned"},
    {"a sprite whose picture is gone", [](ContentCopy& c) { c.Remove("sprites/icons/Coin.png"); },
     "data/DataTexture.asset.json: IconCoin: sprite 'sprites/icons/Coin' shows 'sprites/icons/Coin.png', "
     "which "
     "does not exist"},
    {"a picture that is not a picture",
     [](ContentCopy& c) { c.Write("sprites/emoji/Sad2.png", "not a png"); },
     "data/DataEmojiType.asset.json: SadEmojiIcon[1]: sprite 'sprites/emoji/Sad2' shows "
     "'sprites/emoji/Sad2.png', which does not decode"},
    {"a sprite larger than its picture",
     [](ContentCopy& c) {
         // The picture is 128x128. A rect starting at 0 and 256 wide passes its right edge, while
         // the height of 128 still fits, so the width alone is at fault.
         c.Write("sprites/icons/KeyEmpty.sprite.json",
                 R"({"texture": "sprites/icons/KeyEmpty", "rect": [0, 0, 256, 128]})");
     },
     "ListIconSprKey[1]: sprite 'sprites/icons/KeyEmpty' has a rect outside its 128x128 picture"},
    {"fewer weapon icons than weapons",
     [](ContentCopy& c) {
         // Takes the eighth icon away, leaving 7 for 8 weapons. The weapon count comes from
         // another asset, DataShopSkin, so this rule reads two files together.
         c.Edit("data/DataTexture.asset.json", [](json& d) { d["ListIconHats"].erase(7); });
     },
     "data/DataTexture.asset.json: ListIconHats: 8 weapons in data/DataShopSkin.asset.json but only 7 "
     "weapon icons"},
    {"a third key icon",
     [](ContentCopy& c) {
         // Reuses the coin icon, a sprite the asset already names, so the extra entry brings no
         // missing file with it and the count is what is wrong.
         c.Edit("data/DataTexture.asset.json", [](json& d) { d["ListIconSprKey"].push_back(d["IconCoin"]); });
     },
     "ListIconSprKey: the key icons are two"},
    {"a reward outside the catalogue",
     [](ContentCopy& c) {
         // The id is looked up in the catalogue that belongs to the reward's kind; entry 2 is a
         // WEAPON, and 99 lies beyond its items.
         c.Edit("data/DataRewardEndGame.asset.json", [](json& d) { d["Datas"][2]["Id"] = 99; });
     },
     "data/DataRewardEndGame.asset.json: Datas[2].Id: WEAPON 99 is not in the catalogue"},
    {"a reward track step count of zero",
     [](ContentCopy& c) {
         // Zero would be a divisor in the reward track, so the content rule has to stop it before
         // the game computes with it.
         c.Edit("data/DataRewardEndGame.asset.json", [](json& d) { d["Datas"][0]["NumberWin"] = 0; });
     },
     "Datas[0].NumberWin: the track divides by NumberWin"},
    {"a house item without icons",
     [](ContentCopy& c) {
         // An empty row stays in place, so the rows after it still belong to their own items.
         // Erasing the row would shift them and give other faults.
         c.Edit("data/HouseSystemTexture.asset.json", [](json& d) { d["itemTextures"][2] = json::array(); });
     },
     "data/HouseSystemTexture.asset.json: itemTextures[2]: an item needs an icon for each of its levels"},
    {"one card background",
     [](ContentCopy& c) {
         c.Edit("data/HouseSystemTexture.asset.json", [](json& d) { d["UIBackground"].erase(1); });
     },
     "UIBackground: the card backgrounds are two"},
    {"a room model item short of a look",
     [](ContentCopy& c) {
         // Sofa has four looks and four icons. Removing the look at index 3 leaves 3 against 4.
         c.Edit("prefabs/house/Room.prefab.json", [](json& d) {
             Named(Named(d["children"], "Items")["children"], "Sofa")["components"][0]["meshesList"].erase(3);
         });
     },
     "prefabs/house/Room.prefab.json: Items/Sofa: room item 0 has 3 levels but 4 level icons"},
    {"a room texture item with a texture too many",
     [](ContentCopy& c) {
         // The opposite direction of the Sofa case, and on a texture item: Bookshelf goes from 3
         // textures to 4 while its icon row stays at 3. Too many levels is as much a fault as too
         // few.
         c.Edit("prefabs/house/Room.prefab.json", [](json& d) {
             Named(Named(d["children"], "Items")["children"], "Bookshelf")["components"][0]["textureList"]
                 .push_back("textures/house/Books0");
         });
     },
     "prefabs/house/Room.prefab.json: Items/Bookshelf: room item 5 has 4 levels but 3 level icons"},
    {"an equip item with three icons",
     [](ContentCopy& c) {
         // An equip item counts as two levels, so here the icon row is changed and not the item.
         // The fault is still reported at the room prefab, although the edit is in the texture
         // asset.
         c.Edit("data/HouseSystemTexture.asset.json",
                [](json& d) { d["itemTextures"][3].push_back("sprites/house/Rug1"); });
     },
     "prefabs/house/Room.prefab.json: Items/Rug: room item 3 has 2 levels but 3 level icons"},
    {"no Spin reminder texts",
     [](ContentCopy& c) {
         // Removes the whole entry, titles included, so the report can only point at the key.
         c.Edit("data/DataNotification.asset.json", [](json& d) { d["DictDataNoti"].erase("Spin"); });
     },
     "data/DataNotification.asset.json: DictDataNoti[Spin]: the reminders draw their texts from the Spin "
     "entry"},
    {"an empty reminder title",
     [](ContentCopy& c) {
         // Only the title at position 1 changes, so the fault must give the list and the index,
         // not just the Spin entry.
         c.Edit("data/DataNotification.asset.json",
                [](json& d) { d["DictDataNoti"]["Spin"]["ListTitles"][1] = ""; });
     },
     "DictDataNoti[Spin].ListTitles[1]: the title is empty"},
    {"no gun table at all", [](ContentCopy& c) { c.Remove("data/DataGun.asset.json"); },
     "data: the game needs a DataGun data asset"},
    {"a generated level with room for 20 buildings",
     [](ContentCopy& c) {
         // Cuts the list from index 20 on, which leaves 20 places. Generation can draw 24
         // buildings, so the largest possible draw is what the layout must hold, not a typical
         // one. The list must have at least 20 entries for begin() + 20 to be valid.
         c.Edit("scenes/Level25.scene.json", [](json& d) {
             auto& lots = LayoutOf(d)["BuildingTransformData"];
             lots.erase(lots.begin() + 20, lots.end());
         });
     },
     "scenes/Level25.scene.json: Layout: BuildingTransformData: generation draws up to 24 buildings, the "
     "layout has 20"},
    {"six hostage spawns for up to seven hostages",
     [](ContentCopy& c) {
         // Leaves six spots for a draw of up to seven; the limit is checked for each kind of spawn
         // separately.
         c.Edit("scenes/Level02.scene.json", [](json& d) {
             auto& spots = LayoutOf(d)["HostageTransformData"];
             spots.erase(spots.begin() + 6, spots.end());
         });
     },
     "scenes/Level02.scene.json: Layout: HostageTransformData: generation draws up to 7 hostages"},
    {"five walks for up to six monsters",
     [](ContentCopy& c) {
         // EnemyTargetData is cut while the monster spawns stay whole, so the walks are shown to
         // have their own check against the same draw of up to 6.
         c.Edit("scenes/Level21.scene.json", [](json& d) {
             auto& walks = LayoutOf(d)["EnemyTargetData"];
             walks.erase(walks.begin() + 5, walks.end());
         });
     },
     "scenes/Level21.scene.json: Layout: EnemyTargetData: generation draws up to 6 monsters"},
    {"a bonus level with four monster spawns",
     [](ContentCopy& c) {
         // Bonus levels have their own upper limit: up to 5 monsters here, against 4 remaining
         // spots.
         c.Edit("scenes/Bonus2.scene.json", [](json& d) {
             auto& spots = LayoutOf(d)["EnemyTransformData"];
             spots.erase(spots.begin() + 4, spots.end());
         });
     },
     "scenes/Bonus2.scene.json: Layout: EnemyTransformData: generation draws up to 5 monsters, the "
     "layout "
     "has 4"},
    {"a layout node that is not in the scene",
     [](ContentCopy& c) {
         // Layout entries are object paths within the scene. The entry count is unchanged, so the
         // fault has to come from resolving the path.
         c.Edit("scenes/Level10.scene.json",
                [](json& d) { LayoutOf(d)["EnemyTransformData"][2] = "Layout/Enemies/Gone"; });
     },
     "scenes/Level10.scene.json: Layout: EnemyTransformData[2]: 'Layout/Enemies/Gone' is not an object "
     "of "
     "the scene"},
    {"a beach level whose only layout is at the town's place",
     [](ContentCopy& c) {
         // The list is indexed by theme. Beach is 1, and a list holding only one layout has
         // nothing but index 0, so a valid layout in the wrong place does not help this level.
         c.Edit("scenes/Level03.scene.json",
                [](json& d) { ManagerOf(d)["dataMapTranforms"] = json::array({"Layout"}); });
     },
     "scenes/Level03.scene.json: LevelManager: dataMapTranforms[1]: no spawn layout for the level's "
     "theme "
     "Beach"},
    {"a layout reference to an object without a layout",
     [](ContentCopy& c) {
         // The named object is found, but it lacks the DataMapTranform component. This separates a
         // wrong reference from a missing one.
         c.Edit("scenes/Level04.scene.json",
                [](json& d) { ManagerOf(d)["dataMapTranforms"] = json::array({"Ground"}); });
     },
     "scenes/Level04.scene.json: LevelManager: dataMapTranforms[0]: 'Ground' is not a DataMapTranform"},
    {"a warning for a monster kind without an icon",
     [](ContentCopy& c) {
         // Both edits are needed: the icon goes from the asset, and then a level is made to
         // announce that kind. The first edit alone causes a fault in the asset, as an earlier
         // case shows; this one expects the second fault, at the scene that uses the kind. With
         // index 15 gone the list has 15 icons, 0 to 14.
         c.Edit("data/DataTypeEnemyIcon.asset.json", [](json& d) { d["DataEnemyIconList"].erase(15); });
         c.Edit("scenes/Level05.scene.json", [](json& d) { ManagerOf(d)["newtypeEnemyIcon"] = "Vasto"; });
     },
     "scenes/Level05.scene.json: LevelManager: newtypeEnemyIcon: no icon for monster kind Vasto in "
     "data/DataTypeEnemyIcon.asset.json (it has 15)"},
    {"no Halloween skybox",
     [](ContentCopy& c) {
         // Skyboxes are indexed by theme like the layouts, with Halloween at 3 and Beach at 1.
         c.Edit("scenes/Game.scene.json",
                [](json& d) { Named(d["objects"], "PrefabStorage")["components"][0]["skyboxes"].erase(3); });
     },
     "scenes/Game.scene.json: PrefabStorage: skyboxes[3]: no skybox for the theme Halloween"},
    {"a skybox material that is gone", [](ContentCopy& c) { c.Remove("materials/SkyBeach.mat.json"); },
     "scenes/Game.scene.json: PrefabStorage: skyboxes[1]: the skybox material 'materials/SkyBeach' does "
     "not "
     "exist"},
    {"no template store in the game scene",
     [](ContentCopy& c) {
         // The search must find the store, because erase needs an iterator to a real element and
         // not end(). The comparison takes a const object, where [] cannot add a missing key, so
         // the roots it visits need a name.
         c.Edit("scenes/Game.scene.json", [](json& d) {
             auto& roots = d["objects"];
             roots.erase(std::find_if(roots.begin(), roots.end(),
                                      [](const json& n) { return n["name"] == "PrefabStorage"; }));
         });
     },
     "scenes/Game.scene.json: the game scene has no template store (PrefabStorage)"},
    {"a clip set naming a clip that is gone",
     [](ContentCopy& c) { c.Remove("anim/monsters/Titan/Break.clip.json"); },
     "data/DataBrokenAnimTitan.asset.json: BrokenAnimList: 1 clip(s) do not exist (first: "
     "'anim/monsters/Titan/Break')"},
    {"a generated level with no monsters to draw",
     [](ContentCopy& c) {
         // A generated level draws its monsters from these templates, so an empty list leaves it
         // nothing to draw even though the layout has spots.
         c.Edit("scenes/Level25.scene.json", [](json& d) { ManagerOf(d)["EnemyData"] = json::array(); });
     },
     "scenes/Level25.scene.json: LevelManager: EnemyData: no templates for a generated level to draw "
     "from"},
    {"a placed monster count that disagrees with the level's counter",
     [](ContentCopy& c) {
         // The counter is stored beside the list it counts. Only the counter changes, so the list
         // still has its 3 entries and the two disagree.
         c.Edit("scenes/Level05.scene.json", [](json& d) { ManagerOf(d)["EnemyAmount"] = 9; });
     },
     "scenes/Level05.scene.json: LevelManager: EnemyAmount: 9, but 3 are placed in EnenmyInLevelList"},
    {"a listed hostage that is not in the scene",
     [](ContentCopy& c) {
         // Replaces the entry and does not remove it, which keeps the list length in step with any
         // count of it.
         c.Edit("scenes/Level04.scene.json",
                [](json& d) { ManagerOf(d)["HostageInLevelList"][0] = "Hostages/Nobody"; });
     },
     "scenes/Level04.scene.json: LevelManager: HostageInLevelList[0]: \"Hostages/Nobody\" is not an "
     "object"},
    {"a hostage limit the level starts at",
     [](ContentCopy& c) {
         c.Edit("scenes/Level10.scene.json", [](json& d) { ManagerOf(d)["HostageDeathLimit"] = 4; });
     },
     "scenes/Level10.scene.json: LevelManager: HostageDeathLimit: 4 is reached before a hostage is lost"},
    {"throwers with nothing to aim at",
     [](ContentCopy& c) {
         // Lot0 itself stays, so the path in the layout still resolves. What goes is its children,
         // the points the throwers aim at, and the rule has to look one level below the named
         // object.
         c.Edit("scenes/Level21.scene.json", [](json& d) {
             Named(Named(Named(d["objects"], "Layout")["children"], "Buildings")["children"], "Lot0")
                 .erase("children");
         });
     },
     "scenes/Level21.scene.json: Layout: BuildingTransformData[0]: 'Layout/Buildings/Lot0' has no "
     "children"},
    {"a build list entry without its scene", [](ContentCopy& c) { c.Remove("scenes/Level07.scene.json"); },
     "build.json: scenes[6]: build index 6 names \"scenes/Level07\", which is not a scene file"},
};

class ContentRulesSeeded : public testing::TestWithParam<SeededFault> {};

// Each row gets its own copy, so one edit cannot hide or cause the fault of another. The order
// matters: the edit must be on disk before the rules read the copy's root.
TEST_P(ContentRulesSeeded, IsReportedWithFileAndPath) {
    ContentCopy copy = BrokenCopy();
    GetParam().breakIt(copy);
    EXPECT_TRUE(ReportsSeededFault(RunContentRules(copy.root()), GetParam().fault));
}
// The table's case names become the test names through SeededFaultName, so a row can be picked out
// by its description in a test run.
INSTANTIATE_TEST_SUITE_P(Seeded, ContentRulesSeeded, testing::ValuesIn(kSeeded), SeededFaultName());

// A house in a scene: items and their levels against the icon rows (6 items: 4, 3, 3, 2, 2, 3 levels).
std::string HouseScene(int sofaMeshes, int items) {
    // Builds the scene as text. The names and levels are indexed by item, so `items` must be from
    // 0 to 6. With HouseScene(4, 6) the item levels match the icon rows; a smaller sofaMeshes
    // shortens item 0, and fewer items leaves out the last ones, starting with Bookshelf.
    json rooms = json::array();
    json children = json::array();
    const char* names[] = {"Sofa", "Lamp", "Plant", "Rug", "Painting", "Bookshelf"};
    const int levels[] = {sofaMeshes, 3, 3, 2, 2, 3};
    for (int i = 0; i < items; ++i) {
        // The room list holds paths, and the children added below hold the objects those paths
        // name. Both grow in the same pass, so index i means the same item in each.
        rooms.push_back(std::string("House/") + names[i]);
        json item = {{"name", names[i]}};
        // Rug and Painting are equip items, which carry no list because their two levels are
        // fixed. Lamp gets its levels from three textures. The others repeat one mesh name as
        // often as they have levels, since the count is what matters here.
        if (i == 3 || i == 4)
            item["components"] = json::array({{{"type", "ItemEquip"}}});
        else if (i == 1)
            item["components"] =
                json::array({{{"type", "ItemTexture"}, {"textureList", json::array({"a", "b", "c"})}}});
        else
            item["components"] = json::array(
                {{{"type", "ItemMesh"},
                  {"meshesList",
                   json(std::vector<std::string>(static_cast<std::size_t>(levels[i]), "House/Mesh"))}}});
        children.push_back(item);
    }
    // The house names the icon asset to compare with, and its path has no file ending.
    json house = {{"name", "House"},
                  {"components", json::array({{{"type", "HouseSystem"},
                                               {"ItemRooms", rooms},
                                               {"houseSystemUI", "data/HouseSystemTexture"}}})},
                  {"children", children}};
    return json{{"settings", json::object()}, {"objects", json::array({house})}}.dump(2);
}

// The first block is the control: matching counts must give no errors, or the two faults below
// would prove little. The scene is written after the copy is made and is not in the build list,
// yet the rules still report on it.
TEST(ContentRules, HouseItemsMustHaveAsManyLevelsAsIcons) {
    {
        ContentCopy copy = BrokenCopy();
        copy.Write("scenes/House.scene.json", HouseScene(4, 6));
        engine::ContentReport report = RunContentRules(copy.root());
        EXPECT_FALSE(report.hasErrors()) << report.Summary();
    }
    {
        // Sofa has 3 meshes against an icon row of 4; the other five items still match.
        ContentCopy copy = BrokenCopy();
        copy.Write("scenes/House.scene.json", HouseScene(3, 6));
        engine::ContentReport report = RunContentRules(copy.root());
        EXPECT_TRUE(
            report.Mentions("scenes/House.scene.json: House/Sofa: room item 0 has 3 levels but 4 level icons "
                            "in data/HouseSystemTexture.asset.json"))
            << report.Summary();
    }
    {
        // Bookshelf is left out, so 5 items face 6 rows. The five that remain have the right
        // levels, which leaves the number of items as the fault.
        ContentCopy copy = BrokenCopy();
        copy.Write("scenes/House.scene.json", HouseScene(4, 5));
        engine::ContentReport report = RunContentRules(copy.root());
        EXPECT_TRUE(report.Mentions("scenes/House.scene.json: House: 5 room items but 6 icon rows"))
            << report.Summary();
    }
}

} // namespace
