#pragma once

#include "engine/content/Fields.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataShopSkin.h"
#include "game/data/TypeEquipment.h"
#include "game/ui/screens/shop/ShopTypes.h"

class ShopCharacter;

// One item card of the shop. The four action buttons are shared by every card of the screen;
// the card selected last wires them to itself.
class ItemSkinShop : public engine::Behaviour {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        f.Field("listBtnBehavior", &ItemSkinShop::listBtnBehavior);
        f.Field("txtCoin", &ItemSkinShop::txtCoin);
        f.Field("icon", &ItemSkinShop::icon);
        f.Field("lockImg", &ItemSkinShop::lockImg);
        f.Field("tickIcon", &ItemSkinShop::tickIcon);
        f.Field("bgSelect", &ItemSkinShop::bgSelect);
        f.Field("bgLockSelect", &ItemSkinShop::bgLockSelect);
        f.Field("btnView", &ItemSkinShop::btnView);
        f.Field("shopCharacter", &ItemSkinShop::shopCharacter);
    }

    TypeEquipment itemType = TypeEquipment::WEAPON;
    // Indexed by TypeButtonBehavior: Receive, Use, Using, UnlockText.
    std::vector<engine::Ref<engine::Button>> listBtnBehavior;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> lockImg;
    engine::Ref<engine::GameObject> tickIcon;
    engine::Ref<engine::GameObject> bgSelect;
    engine::Ref<engine::GameObject> bgLockSelect;
    engine::Ref<engine::Button> btnView;
    DataShop dataShop;
    engine::Ref<::ShopCharacter> shopCharacter;
    int _idItem = 0;

    void Awake() override;

    virtual void Init(const DataShop& data);
    virtual void OnClickBtnView();
    void OnClickBtnBehaviour(int idBehaviour);
    // Wires the action bar for item `id` of `type`: unlock text, claim, use or in use.
    void SelectToDisplayBehaviorBtn(TypeEquipment type, int id);
    // Shows the action button `typeButton` alone (or hides it).
    void DisplayBehaviorButton(TypeButtonBehavior typeButton, bool shown);
    void OnRewardedVideo(int x);

    // The card's highlight and marks as the tab shows them.
    void ShowLocked(bool locked);
    void ShowEquipped(bool equipped);
    void ClearHighlights();

protected:
    void SetIcon(engine::AssetRef<engine::Sprite> sprite);
    // The kind's part of the set-up: the item id, the kind's icon and the kind.
    void InitKind(const DataShop& data, TypeEquipment type);

private:
    engine::Button* ActionButton(TypeButtonBehavior type) const;
    void Wire(TypeButtonBehavior type, int idBehaviour);
    ::ShopCharacter* Shop();
};
