#include "game/ui/screens/shop/ItemSkin.h"

#include "game/data/DataTexture.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/screens/shop/ShopCharacter.h"

void ItemSkin::Init(const DataShop& data) {
    ItemSkinShop::Init(data);
    _idItem = data.idSkin;
    PlayerDataManager* player = GameFlowApi::CurrentData();
    const DataTexture* icons = player ? player->DataTexture.get() : nullptr;
    SetIcon(icons ? icons->GetIconSkin(_idItem) : engine::AssetRef<engine::Sprite>{});
    itemType = TypeEquipment::BULLET;
}

void ItemSkin::Describe(engine::Fields<ItemSkin>& f) {
    ItemSkinShop::Describe(f);
}
