/*
 * Exposes the toggled object as a content field; the behaviour itself is inline in the header.
 */
#include "game/house/ItemEquip.h"

#include "engine/content/Fields.h"

void ItemEquip::Describe(engine::Fields<ItemEquip>& f) {
    f.Field("item", &ItemEquip::item);
}
