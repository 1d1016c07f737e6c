// The content rules of the gun and bullet templates, on the shipped content and on copies with
// one fault seeded each.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/SeededFaults.h"
#include "tests/support/ShippedContent.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Searches the whole fault text, message included, so a fault filed under another file still
// counts if it names a gun or bullet template. The rest are ignored: WeaponCopy leaves out most
// content, and faults about what is absent say nothing about the weapon rules.
bool AboutWeapons(const engine::ContentFault& f) {
    const std::string s = f.ToString();
    for (const char* part : {"prefabs/guns", "prefabs/bullets", "DataGun.asset", "PrefabStorage"})
        if (s.find(part) != std::string::npos)
            return true;
    return false;
}

// The data, the templates and the game scene, alone in their build list: only what the weapon
// rules read, as the other templates would only make every run slower.
ContentCopy WeaponCopy() {
    // The second list is the copy's build list, with the game scene alone in it.
    return ContentCopy({"data", "sprites", "materials", "prefabs/guns", "prefabs/bullets", "prefabs/effects",
                        "prefabs/shop", "scenes/Game.scene.json"},
                       {"scenes/Game"});
}

// Returns a reference into the document, so a change to the result changes the file being edited.
// A missing child throws, so a seed whose target was renamed fails loudly instead of leaving the
// copy intact.
json& Child(json& node, const std::string& name) {
    for (json& c : node["children"])
        if (c.value("name", "") == name)
            return c;
    throw std::runtime_error("no child " + name);
}
// The seeds rely on the gun or bullet component being the first on the object passed in; with
// another order they would edit the wrong one.
json& FirstComponent(json& node) {
    return node["components"][0];
}

TEST(WeaponRules, ShippedTemplatesKeepEveryRule) {
    // Without the folder there would be no weapon templates to find fault with, and the test could
    // pass having checked nothing.
    ASSERT_TRUE(fs::is_directory(ShippedContent() / "prefabs/guns")) << ShippedContent();
    engine::ContentReport report = RunContentRules(ShippedContent());
    for (const auto& f : report.faults())
        EXPECT_FALSE(AboutWeapons(f)) << f.ToString();
}

// Each entry holds a label, the edit that breaks a fresh copy, and the fault expected from it. The
// fault reads as file, place, message; for a template the place is an object path, where a dot
// means the root object.
const std::vector<SeededFault> kSeeded = {
    {"a gun table entry naming no template",
     [](ContentCopy& c) {
         c.Edit("data/DataGun.asset.json", [](json& d) { d["DataGunList"]["Cannon"] = "prefabs/guns/Nope"; });
     },
     "data/DataGun.asset.json: DataGunList[Cannon]: the gun template 'prefabs/guns/Nope' does not exist"},
    {"a destroy gun of another type than its key",
     [](ContentCopy& c) {
         // The gun table still lists this template under Cannon, so the mismatch is made on the
         // template's side and reported there.
         c.Edit("prefabs/guns/CannonGun.prefab.json",
                [](json& d) { FirstComponent(d)["destroyGunType"] = "Bazooka"; });
     },
     "prefabs/guns/CannonGun.prefab.json: .: destroyGunType is 'Bazooka' but the gun table lists this "
     "template as Cannon"},
    {"a gun without its gun component",
     [](ContentCopy& c) {
         // The component stays but changes type, so the template still has a gun, just not the
         // kind that the Plasma key calls for.
         c.Edit("prefabs/guns/PlasmaGun.prefab.json",
                [](json& d) { FirstComponent(d)["type"] = "NormalGun"; });
     },
     "prefabs/guns/PlasmaGun.prefab.json: .: the Plasma gun needs a DestroyGun component"},
    {"the rifle without a bullet",
     [](ContentCopy& c) {
         c.Edit("prefabs/guns/NormalGun.prefab.json", [](json& d) { FirstComponent(d).erase("bullet"); });
     },
     "prefabs/guns/NormalGun.prefab.json: .: bullet: no template is assigned"},
    {"a destroy gun firing the rifle's bullet",
     [](ContentCopy& c) {
         // The edit is in the gun, yet the fault is filed under the bullet's file, since that is
         // the template lacking the component.
         c.Edit("prefabs/guns/B52Gun.prefab.json",
                [](json& d) { FirstComponent(d)["bullet"] = "prefabs/bullets/NormalBullet"; });
     },
     "prefabs/bullets/NormalBullet.prefab.json: .: a destroy gun's bullet needs a destroy bullet "
     "component"},
    {"a weapon skin short",
     [](ContentCopy& c) {
         // Erases by index: the eighth skin goes, leaving 7 against the 8 on sale.
         c.Edit("prefabs/guns/NormalGun.prefab.json", [](json& d) { FirstComponent(d)["gunList"].erase(7); });
     },
     "prefabs/guns/NormalGun.prefab.json: .: gunList: 7 skins, but data/DataShopSkin.asset.json sells 8"},
    {"a muzzle flash that is not in the gun",
     [](ContentCopy& c) {
         c.Edit("prefabs/guns/NormalGun.prefab.json",
                [](json& d) { FirstComponent(d)["fireFx"] = "Model/Flash"; });
     },
     "prefabs/guns/NormalGun.prefab.json: .: fireFx: 'Model/Flash' is not an object of the template"},
    {"the rifle's bullet on another layer",
     [](ContentCopy& c) {
         c.Edit("prefabs/bullets/NormalBullet.prefab.json", [](json& d) { d["layer"] = 7; });
     },
     "prefabs/bullets/NormalBullet.prefab.json: .: the rifle's bullet must be on layer 26"},
    {"a bullet camera rig without its camera",
     [](ContentCopy& c) {
         // Takes away what hangs under the rig, its camera included, but keeps the rig itself, so
         // the rule is tested on a rig that is present and incomplete.
         c.Edit("prefabs/bullets/NormalBullet.prefab.json",
                [](json& d) { Child(d, "BulletCam").erase("children"); });
     },
     "prefabs/bullets/NormalBullet.prefab.json: BulletCam: the bullet camera rig needs a Camera"},
    {"a bullet skin that is not in the bullet",
     [](ContentCopy& c) {
         // Index 3 is the fourth entry; the list keeps its length, so the skin count still agrees
         // with the catalogue and just the path is wrong.
         c.Edit("prefabs/bullets/NormalBullet.prefab.json",
                [](json& d) { FirstComponent(d)["bulletList"][3] = "Model/Nope"; });
     },
     "prefabs/bullets/NormalBullet.prefab.json: .: bulletList[3]: 'Model/Nope' is not an object of the "
     "template"},
    {"a catalogue that sells one bullet more than the bullet shows",
     [](ContentCopy& c) {
         // Adds a ninth item to the catalogue and leaves the bullet's 8 skins alone. This one edit
         // breaks two rules, so the next entry repeats it and looks for the other fault.
         c.Edit("data/DataShopSkin.asset.json", [](json& d) {
             d["listDataShopSkins"].push_back({{"idSkin", 8}, {"numberCoinUnlock", 9000}});
         });
     },
     "prefabs/bullets/NormalBullet.prefab.json: .: bulletList: 8 skins, but data/DataShopSkin.asset.json "
     "sells 9"},
    {"the same catalogue against the template store",
     [](ContentCopy& c) {
         // The same ninth item, now held against the 8 bullet templates listed by the scene's
         // PrefabStorage.
         c.Edit("data/DataShopSkin.asset.json", [](json& d) {
             d["listDataShopSkins"].push_back({{"idSkin", 8}, {"numberCoinUnlock", 9000}});
         });
     },
     "scenes/Game.scene.json: PrefabStorage: Bullets: 8 templates, but data/DataShopSkin.asset.json "
     "sells 9 "
     "bullets"},
    {"a display template that does not exist",
     [](ContentCopy& c) { c.Remove("prefabs/shop/Weapon5.prefab.json"); },
     "scenes/Game.scene.json: PrefabStorage: Weapons[5]: the template 'prefabs/shop/Weapon5' does not "
     "exist"},
};

// The baseline for the seeded cases: as the reduced copy has no weapon fault of its own, a fault
// found after an edit comes from that edit and not from the content left out.
TEST(WeaponRules, AnUnbrokenCopyHasNoWeaponFault) {
    ContentCopy clean = WeaponCopy();
    engine::ContentReport report = RunContentRules(clean.root());
    for (const auto& f : report.faults())
        EXPECT_FALSE(AboutWeapons(f)) << f.ToString();
}

class WeaponRulesSeeded : public testing::TestWithParam<SeededFault> {};

TEST_P(WeaponRulesSeeded, IsReportedWithFileAndPath) {
    // Each case breaks its own copy, so the edits cannot add up and the shipped files are not
    // touched.
    ContentCopy copy = WeaponCopy();
    GetParam().breakIt(copy);
    EXPECT_TRUE(ReportsSeededFault(RunContentRules(copy.root()), GetParam().fault));
}
INSTANTIATE_TEST_SUITE_P(Seeded, WeaponRulesSeeded, testing::ValuesIn(kSeeded), SeededFaultName());

} // namespace
