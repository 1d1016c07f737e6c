/*
 * Binds the reward list and its entries to content fields; each entry describes its own icon and
 * gun type.
 */
#include "game/data/DataGunItemReward.h"

#include "engine/content/Fields.h"
#include "game/data/DataEnumNames.h"

void DestroyGunItem::Describe(engine::Fields<DestroyGunItem>& f) {
    f.Field("GunIcon", &DestroyGunItem::GunIcon);
    // The member shares its name with the enumeration.
    f.Field("GunTypeName", &DestroyGunItem::GunTypeName);
}

void DataGunItemReward::Describe(engine::Fields<DataGunItemReward>& f) {
    f.Field("DestroyGunItemList", &DataGunItemReward::DestroyGunItemList);
}
