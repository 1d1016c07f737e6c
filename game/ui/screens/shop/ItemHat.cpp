#include "game/ui/screens/shop/ItemHat.h"

#include "game/data/DataTexture.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/screens/shop/ShopCharacter.h"

void ItemHat::Init(const DataShop& data) {
    ItemSkinShop::Init(data);
    _idItem = data.idSkin;
    PlayerDataManager* player = GameFlowApi::CurrentData();
    const DataTexture* icons = player ? player->DataTexture.get() : nullptr;
    SetIcon(icons ? icons->GetIconHat(_idItem) : engine::AssetRef<engine::Sprite>{});
    itemType = TypeEquipment::WEAPON;
}

void ItemHat::Describe(engine::Fields<ItemHat>& f) {
    ItemSkinShop::Describe(f);
}
