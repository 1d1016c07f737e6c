#pragma once

#include "engine/content/Fields.h"

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRectPaging.h"
#include "game/data/DataShopSkin.h"
#include "game/data/TypeEquipment.h"

class ItemSkinShop;
class ShopCharacter;

// A shop tab's content: its cards on the pages of a horizontal paging scroll view, with the
// page dots kept in step.
class TabEquipmentCharacter : public engine::Behaviour {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        f.Field("listPageItems", &TabEquipmentCharacter::listPageItems);
        f.Field("rectTransParent", &TabEquipmentCharacter::rectTransParent);
        f.Field("scrollViewController", &TabEquipmentCharacter::scrollViewController);
        f.Field("shopCharacter", &TabEquipmentCharacter::shopCharacter);
    }

    std::vector<engine::Ref<engine::GameObject>> listPageItems;
    engine::Ref<engine::RectTransform> rectTransParent;
    engine::Ref<engine::ScrollRectPaging> scrollViewController;
    engine::Ref<::ShopCharacter> shopCharacter;
    int currentIndex = 0;
    int maxIndex = 0;

    void Awake() override;
    void OnDestroy() override;

    virtual void Init(const std::vector<DataShop>& listData, bool isRestPosTab);
    void Reset();
    void ChangeTab(int index);
    // Hides the selection highlights of every card.
    void ClearHighlights();
    // The cards, in catalogue order.
    virtual std::vector<ItemSkinShop*> Cards() const = 0;

protected:
    template <class Card>
    static std::vector<ItemSkinShop*> CardsOf(const std::vector<engine::Ref<Card>>& list) {
        std::vector<ItemSkinShop*> cards;
        for (const auto& card : list)
            cards.push_back(card.get());
        return cards;
    }
    // Fills card i from entry i: lock, silhouette and equipped mark.
    void FillCards(TypeEquipment type, const std::vector<DataShop>& listData);

private:
    int PageCount() const { return static_cast<int>(listPageItems.size()); }
    void MoveContentHome();
    ::ShopCharacter* Shop();
    std::uint64_t pageListener_ = 0;
};
