/*
 * Binds the gun table to its content field and looks up template ids by gun type.
 */
#include "game/data/DataGun.h"

#include "engine/content/Fields.h"
#include "game/data/DataEnumNames.h"

void DataGun::Describe(engine::Fields<DataGun>& f) {
    f.Field("DataGunList", &DataGun::DataGunList);
}

std::string DataGun::TemplateId(GunTypeName type) const {
    // find is used because operator[] would insert missing types and cannot be called on a const
    // map.
    auto it = DataGunList.find(type);
    return it == DataGunList.end() ? std::string() : it->second;
}
