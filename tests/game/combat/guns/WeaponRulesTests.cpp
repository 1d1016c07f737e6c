// The content rules of the gun and bullet templates, on the shipped content and on copies with
// one fault seeded each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Sprite.h"
#include "game/content/ContentRules.h"
#include "game/data/DataRegistration.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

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

bool AboutWeapons(const engine::ContentFault& f) {
    const std::string s = f.ToString();
    for (const char* part : {"prefabs/guns", "prefabs/bullets", "DataGun.asset", "PrefabStorage"})
        if (s.find(part) != std::string::npos)
            return true;
    return false;
}

// The data, the templates and the game scene, alone in their build list.
class Copy {
public:
    Copy() {
        // Only what the weapon rules read: the other templates would only make every run slower.
        for (const char* folder : {"data", "sprites", "materials", "prefabs/guns", "prefabs/bullets",
                                   "prefabs/effects", "prefabs/shop"}) {
            fs::create_directories((root() / folder).parent_path());
            fs::copy(ShippedContent() / folder, root() / folder, fs::copy_options::recursive);
        }
        fs::create_directories(root() / "scenes");
        fs::copy(ShippedContent() / "scenes/Game.scene.json", root() / "scenes");
        std::ofstream(root() / "build.json") << R"({"scenes": ["scenes/Game"]})";
    }
    const fs::path& root() const { return dir_.path(); }
    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        EditJsonFile(root() / file, change);
    }

private:
    TempDir dir_;
};

json& Child(json& node, const std::string& name) {
    for (json& c : node["children"])
        if (c.value("name", "") == name)
            return c;
    throw std::runtime_error("no child " + name);
}
json& FirstComponent(json& node) {
    return node["components"][0];
}

TEST(WeaponRules, ShippedTemplatesKeepEveryRule) {
    ASSERT_TRUE(fs::is_directory(ShippedContent() / "prefabs/guns")) << ShippedContent();
    engine::ContentReport report = Check(ShippedContent());
    for (const auto& f : report.faults())
        EXPECT_FALSE(AboutWeapons(f)) << f.ToString();
}

struct Seeded {
    const char* what;
    std::function<void(Copy&)> breakIt;
    const char* fault; // a fragment of "file: path: message"
};

TEST(WeaponRules, EachSeededFaultIsReportedWithFileAndPath) {
    const std::vector<Seeded> cases = {
        {"a gun table entry naming no template",
         [](Copy& c) {
             c.Edit("data/DataGun.asset.json",
                    [](json& d) { d["DataGunList"]["Cannon"] = "prefabs/guns/Nope"; });
         },
         "data/DataGun.asset.json: DataGunList[Cannon]: the gun template 'prefabs/guns/Nope' does not exist"},
        {"a destroy gun of another type than its key",
         [](Copy& c) {
             c.Edit("prefabs/guns/CannonGun.prefab.json",
                    [](json& d) { FirstComponent(d)["destroyGunType"] = "Bazooka"; });
         },
         "prefabs/guns/CannonGun.prefab.json: .: destroyGunType is 'Bazooka' but the gun table lists this "
         "template as Cannon"},
        {"a gun without its gun component",
         [](Copy& c) {
             c.Edit("prefabs/guns/PlasmaGun.prefab.json",
                    [](json& d) { FirstComponent(d)["type"] = "NormalGun"; });
         },
         "prefabs/guns/PlasmaGun.prefab.json: .: the Plasma gun needs a DestroyGun component"},
        {"the rifle without a bullet",
         [](Copy& c) {
             c.Edit("prefabs/guns/NormalGun.prefab.json", [](json& d) { FirstComponent(d).erase("bullet"); });
         },
         "prefabs/guns/NormalGun.prefab.json: .: bullet: no template is assigned"},
        {"a destroy gun firing the rifle's bullet",
         [](Copy& c) {
             c.Edit("prefabs/guns/B52Gun.prefab.json",
                    [](json& d) { FirstComponent(d)["bullet"] = "prefabs/bullets/NormalBullet"; });
         },
         "prefabs/bullets/NormalBullet.prefab.json: .: a destroy gun's bullet needs a destroy bullet "
         "component"},
        {"a weapon skin short",
         [](Copy& c) {
             c.Edit("prefabs/guns/NormalGun.prefab.json",
                    [](json& d) { FirstComponent(d)["gunList"].erase(7); });
         },
         "prefabs/guns/NormalGun.prefab.json: .: gunList: 7 skins, but data/DataShopSkin.asset.json sells 8"},
        {"a muzzle flash that is not in the gun",
         [](Copy& c) {
             c.Edit("prefabs/guns/NormalGun.prefab.json",
                    [](json& d) { FirstComponent(d)["fireFx"] = "Model/Flash"; });
         },
         "prefabs/guns/NormalGun.prefab.json: .: fireFx: 'Model/Flash' is not an object of the template"},
        {"the rifle's bullet on another layer",
         [](Copy& c) { c.Edit("prefabs/bullets/NormalBullet.prefab.json", [](json& d) { d["layer"] = 7; }); },
         "prefabs/bullets/NormalBullet.prefab.json: .: the rifle's bullet must be on layer 26"},
        {"a bullet camera rig without its camera",
         [](Copy& c) {
             c.Edit("prefabs/bullets/NormalBullet.prefab.json",
                    [](json& d) { Child(d, "BulletCam").erase("children"); });
         },
         "prefabs/bullets/NormalBullet.prefab.json: BulletCam: the bullet camera rig needs a Camera"},
        {"a bullet skin that is not in the bullet",
         [](Copy& c) {
             c.Edit("prefabs/bullets/NormalBullet.prefab.json",
                    [](json& d) { FirstComponent(d)["bulletList"][3] = "Model/Nope"; });
         },
         "prefabs/bullets/NormalBullet.prefab.json: .: bulletList[3]: 'Model/Nope' is not an object of the "
         "template"},
        {"a catalogue that sells one bullet more than the bullet shows",
         [](Copy& c) {
             c.Edit("data/DataShopSkin.asset.json", [](json& d) {
                 d["listDataShopSkins"].push_back({{"idSkin", 8}, {"numberCoinUnlock", 9000}});
             });
         },
         "prefabs/bullets/NormalBullet.prefab.json: .: bulletList: 8 skins, but data/DataShopSkin.asset.json "
         "sells 9"},
        {"the same catalogue against the template store",
         [](Copy& c) {
             c.Edit("data/DataShopSkin.asset.json", [](json& d) {
                 d["listDataShopSkins"].push_back({{"idSkin", 8}, {"numberCoinUnlock", 9000}});
             });
         },
         "scenes/Game.scene.json: PrefabStorage: Bullets: 8 templates, but data/DataShopSkin.asset.json "
         "sells 9 "
         "bullets"},
        {"a display template that does not exist",
         [](Copy& c) { fs::remove(c.root() / "prefabs/shop/Weapon5.prefab.json"); },
         "scenes/Game.scene.json: PrefabStorage: Weapons[5]: the template 'prefabs/shop/Weapon5' does not "
         "exist"},
    };
    {
        Copy clean;
        engine::ContentReport report = Check(clean.root());
        for (const auto& f : report.faults())
            EXPECT_FALSE(AboutWeapons(f)) << "the unbroken copy: " << f.ToString();
    }
    for (const Seeded& s : cases) {
        SCOPED_TRACE(s.what);
        Copy copy;
        s.breakIt(copy);
        engine::ContentReport report = Check(copy.root());
        EXPECT_TRUE(report.Mentions(s.fault)) << "expected: " << s.fault << "\ngot:\n" << report.Summary();
    }
}

} // namespace
