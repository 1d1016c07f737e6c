#pragma once

#include <map>
#include <string>

#include "engine/content/DataAsset.h"
#include "engine/content/FieldsFwd.h"
#include "game/data/GunTypeName.h"

// The gun template for each gun type. The templates are named by prefab id: the gun prefabs are
// authored with the combat content, and the content rules report one that is missing.
class DataGun : public engine::DataAsset {
public:
    static void Describe(engine::Fields<DataGun>& f);

    std::map<GunTypeName, std::string> DataGunList;

    // The template id of a gun type, or empty when the table has none.
    std::string TemplateId(GunTypeName type) const;
};
