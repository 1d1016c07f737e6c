#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentReport.h"

namespace engine {
class AssetDatabase;
}
class DataGun;
class DataShopSkin;
class ContentDocs;

// What the combat code relies on in the gun and bullet templates: each gun carries its gun
// component with a bullet template (a destroy gun of the type its table key names), the rifle a
// weapon skin and its bullet a bullet skin per shop item, the rifle's bullet on layer 26 with
// the bullet camera rig, and the game scene's template store listing one display template per
// shop item. Faults name the file and the object path.
class WeaponTemplateRules {
public:
    using Guns = std::vector<std::pair<const DataGun*, std::string>>;
    using Shops = std::vector<std::pair<const DataShopSkin*, std::string>>;

    // `guns` and `shops` are the data assets found with their files; the game scene is the
    // first entry of the build list.
    static void Check(engine::AssetDatabase& db, ContentDocs& docs, const Guns& guns, const Shops& shops,
                      engine::ContentReport& report);
};
