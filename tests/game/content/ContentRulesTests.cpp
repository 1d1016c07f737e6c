#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Sprite.h"
#include "game/content/ContentRules.h"
#include "game/data/DataRegistration.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

fs::path ShippedContent() {
    const char* source = std::getenv("PLUSH_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content";
}

engine::ContentReport Check(const fs::path& root) {
    engine::ComponentRegistry registry;
    RegisterDataComponents(registry);
    engine::AssetDatabase db(root, registry);
    db.SetFaultSink([](const engine::ContentFault&) {});
    engine::Sprite::RegisterKind(db);
    engine::ContentReport report;
    ContentRules::CheckFolder(db, report);
    return report;
}

// A copy of the shipped data assets and sprites that a test may break.
class BrokenCopy {
public:
    BrokenCopy() {
        for (const char* folder : {"data", "sprites"})
            fs::copy(ShippedContent() / folder, root() / folder, fs::copy_options::recursive);
    }
    const fs::path& root() const { return dir_.path(); }

    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        std::ifstream in(root() / file);
        json doc = json::parse(in, nullptr, true, /*ignore_comments=*/true);
        change(doc);
        std::ofstream(root() / file, std::ios::trunc) << doc.dump(2);
    }
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root() / file).parent_path());
        std::ofstream(root() / file, std::ios::trunc) << text;
    }

private:
    TempDir dir_;
};

TEST(ContentRules, ShippedContentHasNoFaultsButTheContentStillToCome) {
    engine::ContentReport report = Check(ShippedContent());
    EXPECT_FALSE(report.hasErrors()) << report.Summary();
    // The only notes are the gun templates and clips that the combat and monster content add later.
    for (const auto& f : report.faults())
        EXPECT_NE(f.message.find("not authored yet"), std::string::npos) << f.ToString();
}

struct Seeded {
    const char* what;
    std::function<void(BrokenCopy&)> breakIt;
    const char* fault; // a fragment of "file: path: message"
};

TEST(ContentRules, EachSeededFaultIsReportedWithFileAndPath) {
    const std::vector<Seeded> cases = {
        {"a gun type without a template",
         [](BrokenCopy& c) {
             c.Edit("data/DataGun.asset.json", [](json& d) { d["DataGunList"].erase("Plasma"); });
         },
         "data/DataGun.asset.json: DataGunList[Plasma]: no gun template"},
        {"an offer of one gun",
         [](BrokenCopy& c) {
             c.Edit("data/DataGunItemReward.asset.json", [](json& d) {
                 auto& list = d["DestroyGunItemList"];
                 list.erase(list.begin() + 1, list.end());
             });
         },
         "data/DataGunItemReward.asset.json: DestroyGunItemList: the offer needs at least two entries"},
        {"the normal gun on offer",
         [](BrokenCopy& c) {
             c.Edit("data/DataGunItemReward.asset.json",
                    [](json& d) { d["DestroyGunItemList"][1]["GunTypeName"] = "Normal"; });
         },
         "DestroyGunItemList[1].GunTypeName: the offer lends destroy guns"},
        {"a catalogue id away from its position",
         [](BrokenCopy& c) {
             c.Edit("data/DataShopSkin.asset.json", [](json& d) { d["listDataShopSkins"][3]["idSkin"] = 4; });
         },
         "data/DataShopSkin.asset.json: listDataShopSkins[3].idSkin: the item at position 3 must have id 3, "
         "it has 4"},
        {"a clip set of eight clips",
         [](BrokenCopy& c) {
             c.Edit("data/DataBrokenAnimTitan.asset.json", [](json& d) { d["BrokenAnimList"].erase(8); });
         },
         "data/DataBrokenAnimTitan.asset.json: BrokenAnimList: a clip set holds nine clips, one per override "
         "slot; "
         "this one has 8"},
        {"a clip slot left empty",
         [](BrokenCopy& c) {
             c.Edit("data/DataBrokenAnim.asset.json", [](json& d) { d["BrokenAnimList"][5] = ""; });
         },
         "BrokenAnimList[5] (CrawlMove): no clip"},
        {"a monster kind without an icon",
         [](BrokenCopy& c) {
             c.Edit("data/DataTypeEnemyIcon.asset.json", [](json& d) { d["DataEnemyIconList"].erase(15); });
         },
         "data/DataTypeEnemyIcon.asset.json: DataEnemyIconList[15]: no icon for the monster kind Vasto"},
        {"a sprite file that is gone",
         [](BrokenCopy& c) { fs::remove(c.root() / "sprites/monsters/Ghost.sprite.json"); },
         "DataEnemyIconList[7] (Ghost): no sprite is assigned"},
        {"a sprite whose picture is gone",
         [](BrokenCopy& c) { fs::remove(c.root() / "sprites/icons/Coin.png"); },
         "data/DataTexture.asset.json: IconCoin: sprite 'sprites/icons/Coin' shows 'sprites/icons/Coin.png', "
         "which "
         "does not exist"},
        {"a picture that is not a picture",
         [](BrokenCopy& c) { c.Write("sprites/emoji/Sad2.png", "not a png"); },
         "data/DataEmojiType.asset.json: SadEmojiIcon[1]: sprite 'sprites/emoji/Sad2' shows "
         "'sprites/emoji/Sad2.png', which does not decode"},
        {"a sprite larger than its picture",
         [](BrokenCopy& c) {
             c.Write("sprites/icons/KeyEmpty.sprite.json",
                     R"({"texture": "sprites/icons/KeyEmpty", "rect": [0, 0, 256, 128]})");
         },
         "ListIconSprKey[1]: sprite 'sprites/icons/KeyEmpty' has a rect outside its 128x128 picture"},
        {"fewer weapon icons than weapons",
         [](BrokenCopy& c) {
             c.Edit("data/DataTexture.asset.json", [](json& d) { d["ListIconHats"].erase(7); });
         },
         "data/DataTexture.asset.json: ListIconHats: 8 weapons in data/DataShopSkin.asset.json but only 7 "
         "weapon icons"},
        {"a third key icon",
         [](BrokenCopy& c) {
             c.Edit("data/DataTexture.asset.json",
                    [](json& d) { d["ListIconSprKey"].push_back(d["IconCoin"]); });
         },
         "ListIconSprKey: the key icons are two"},
        {"a reward outside the catalogue",
         [](BrokenCopy& c) {
             c.Edit("data/DataRewardEndGame.asset.json", [](json& d) { d["Datas"][2]["Id"] = 99; });
         },
         "data/DataRewardEndGame.asset.json: Datas[2].Id: WEAPON 99 is not in the catalogue"},
        {"a reward track step count of zero",
         [](BrokenCopy& c) {
             c.Edit("data/DataRewardEndGame.asset.json", [](json& d) { d["Datas"][0]["NumberWin"] = 0; });
         },
         "Datas[0].NumberWin: the track divides by NumberWin"},
        {"a house item without icons",
         [](BrokenCopy& c) {
             c.Edit("data/HouseSystemTexture.asset.json",
                    [](json& d) { d["itemTextures"][2] = json::array(); });
         },
         "data/HouseSystemTexture.asset.json: itemTextures[2]: an item needs an icon for each of its levels"},
        {"one card background",
         [](BrokenCopy& c) {
             c.Edit("data/HouseSystemTexture.asset.json", [](json& d) { d["UIBackground"].erase(1); });
         },
         "UIBackground: the card backgrounds are two"},
        {"no Spin reminder texts",
         [](BrokenCopy& c) {
             c.Edit("data/DataNotification.asset.json", [](json& d) { d["DictDataNoti"].erase("Spin"); });
         },
         "data/DataNotification.asset.json: DictDataNoti[Spin]: the reminders draw their texts from the Spin "
         "entry"},
        {"an empty reminder title",
         [](BrokenCopy& c) {
             c.Edit("data/DataNotification.asset.json",
                    [](json& d) { d["DictDataNoti"]["Spin"]["ListTitles"][1] = ""; });
         },
         "DictDataNoti[Spin].ListTitles[1]: the title is empty"},
        {"no gun table at all", [](BrokenCopy& c) { fs::remove(c.root() / "data/DataGun.asset.json"); },
         "data: the game needs a DataGun data asset"},
    };
    for (const Seeded& s : cases) {
        SCOPED_TRACE(s.what);
        BrokenCopy copy;
        s.breakIt(copy);
        engine::ContentReport report = Check(copy.root());
        EXPECT_TRUE(report.hasErrors()) << report.Summary();
        EXPECT_TRUE(report.Mentions(s.fault)) << "expected: " << s.fault << "\ngot:\n" << report.Summary();
    }
}

// A house in a scene: items and their levels against the icon rows (6 items: 4, 3, 3, 2, 2, 3 levels).
std::string HouseScene(int sofaMeshes, int items) {
    json rooms = json::array();
    json children = json::array();
    const char* names[] = {"Sofa", "Lamp", "Plant", "Rug", "Painting", "Bookshelf"};
    const int levels[] = {sofaMeshes, 3, 3, 2, 2, 3};
    for (int i = 0; i < items; ++i) {
        rooms.push_back(std::string("House/") + names[i]);
        json item = {{"name", names[i]}};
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
    json house = {{"name", "House"},
                  {"components", json::array({{{"type", "HouseSystem"},
                                               {"ItemRooms", rooms},
                                               {"houseSystemUI", "data/HouseSystemTexture"}}})},
                  {"children", children}};
    return json{{"settings", json::object()}, {"objects", json::array({house})}}.dump(2);
}

TEST(ContentRules, HouseItemsMustHaveAsManyLevelsAsIcons) {
    {
        BrokenCopy copy;
        copy.Write("scenes/Game.scene.json", HouseScene(4, 6));
        engine::ContentReport report = Check(copy.root());
        EXPECT_FALSE(report.hasErrors()) << report.Summary();
    }
    {
        BrokenCopy copy;
        copy.Write("scenes/Game.scene.json", HouseScene(3, 6));
        engine::ContentReport report = Check(copy.root());
        EXPECT_TRUE(
            report.Mentions("scenes/Game.scene.json: House/Sofa: room item 0 has 3 levels but 4 level icons "
                            "in data/HouseSystemTexture.asset.json"))
            << report.Summary();
    }
    {
        BrokenCopy copy;
        copy.Write("scenes/Game.scene.json", HouseScene(4, 5));
        engine::ContentReport report = Check(copy.root());
        EXPECT_TRUE(report.Mentions("scenes/Game.scene.json: House: 5 room items but 6 icon rows"))
            << report.Summary();
    }
}

} // namespace
