#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataShopSkin.h"
#include "game/data/TypeEquipment.h"
#include "game/shop/SkinCharacterController.h"
#include "game/ui/UICanvas.h"
#include "game/ui/screens/shop/ElementTabBottom.h"
#include "game/ui/screens/shop/ShopTypes.h"
#include "game/ui/screens/shop/TabEquipmentCharacter.h"
#include "game/ui/screens/shop/TabTopShopCharacter.h"

// The skin shop: weapon and bullet skins on two tabs, previewed on the turning display model,
// claimed for a video once the reward track unlocks them, and equipped.
class ShopCharacter : public UICanvas {
public:
    static void Describe(engine::Fields<ShopCharacter>& f);

    ShopCharacter() {
        isDisableWhenClosed = true;
        isAutoSetSortingLayer = true;
    }

    // 0: the weapons' TabHat, 1: the bullets' TabContentSkin.
    std::vector<engine::Ref<TabEquipmentCharacter>> listContents;
    std::vector<engine::Ref<TabTopShopCharacter>> listTabsTop;
    engine::Ref<engine::Text> coinTxt;
    engine::AssetRef<DataShopSkin> dataShopSkin;
    // The shop dot, shown on the lobby's shop button.
    engine::Ref<engine::GameObject> ShopNotiImg;
    engine::Ref<SkinCharacterController> skinCharacterController;
    std::vector<engine::Ref<ElementTabBottom>> listObjTabBottom;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Button> btnBonusCoin;
    // The action bar's "in use" button, which only plays the button sound until a card is picked.
    engine::Ref<engine::Button> btnUsing;

    void Awake() override;
    void Show(bool _isShown, bool isHideMain) override;
    void OnBackPressed() override;

    void Init();
    void ActiveContentTab(int idTab);
    void DisableNotiTabTop(TypeEquipment type);
    void ResetItemInListContent(ContentCollection collection);
    void SetupTabBottom(int currentTab, int countTab);
    void BonusCoinToBuy();
    void OnReward(int x);

private:
    void ShowCoins();
    void FadeLobbyBehind(bool faded);
};
