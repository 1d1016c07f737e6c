/*
 * Keeps a shop tab's cards, current page and page dots in step. A page change in the scroll view
 * reaches ChangeTab through the listener added in Awake, and ChangeTab passes the new page to the
 * shop's bottom bar. Derived tabs supply Cards() and call FillCards with their own equipment type.
 */
#include "game/ui/screens/shop/TabEquipmentCharacter.h"

#include <algorithm>

#include "game/data/PlayerDataManager.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/UiController.h"
#include "game/ui/screens/shop/ItemSkinShop.h"
#include "game/ui/screens/shop/ShopCharacter.h"

void TabEquipmentCharacter::Awake() {
    engine::ScrollRectPaging* scroll = scrollViewController.get();
    if (!scroll)
        return;
    // The listener holds a handle and tests it, so a page change after this tab is gone does
    // nothing.
    engine::Ref<TabEquipmentCharacter> self(this);
    pageListener_ = scroll->onPageChanged.AddListener([self](int page) {
        if (self)
            self->ChangeTab(page);
    });
}

void TabEquipmentCharacter::OnDestroy() {
    if (engine::ScrollRectPaging* scroll = scrollViewController.get())
        scroll->onPageChanged.RemoveListener(pageListener_);
}

ShopCharacter* TabEquipmentCharacter::Shop() {
    // The lookup result is kept in shopCharacter, so the UI controller is asked only while no shop
    // is set.
    if (!shopCharacter)
        if (GameFlowApi* flow = GameFlowApi::Current())
            if (UiController* ui = flow->UiController())
                shopCharacter = ui->ShopCharater.get();
    return shopCharacter.get();
}

void TabEquipmentCharacter::MoveContentHome() {
    if (engine::ScrollRectPaging* scroll = scrollViewController.get())
        scroll->SetPage(0, false);
    if (rectTransParent)
        rectTransParent->anchoredPosition = engine::Vector2(0, 0);
    currentIndex = 0;
}

void TabEquipmentCharacter::Init(const std::vector<DataShop>& /*listData*/, bool isRestPosTab) {
    if (!isRestPosTab)
        return;
    MoveContentHome();
    maxIndex = PageCount();
}

void TabEquipmentCharacter::Reset() {
    MoveContentHome();
    // The dots are set directly because MoveContentHome has already made currentIndex 0, and
    // ChangeTab(0) would return early.
    if (ShopCharacter* shop = Shop())
        shop->SetupTabBottom(0, PageCount());
}

void TabEquipmentCharacter::ChangeTab(int index) {
    if (index == currentIndex)
        return;
    currentIndex = index;
    if (ShopCharacter* shop = Shop())
        shop->SetupTabBottom(index, PageCount());
}

void TabEquipmentCharacter::ClearHighlights() {
    for (ItemSkinShop* card : Cards())
        if (card)
            card->ClearHighlights();
}

void TabEquipmentCharacter::FillCards(TypeEquipment type, const std::vector<DataShop>& listData) {
    PlayerDataManager* data = GameFlowApi::CurrentData();
    const int equipped = data ? data->GetIdItem(type) : 0;
    const std::vector<ItemSkinShop*> cards = Cards();
    // Cards and entries pair by position; the content rules keep the two lists the same length.
    const std::size_t count = std::min(cards.size(), listData.size());
    for (std::size_t i = 0; i < count; ++i) {
        ItemSkinShop* card = cards[i];
        if (!card)
            continue;
        // The position doubles as the item id. Item 0 is unlocked for everyone, so without player
        // data card 0 shows as equipped and the others as locked.
        const int id = static_cast<int>(i);
        card->Init(listData[i]);
        card->ClearHighlights();
        card->ShowLocked(!(id == 0 || (data && data->GetUnlockItem(type, id))));
        card->ShowEquipped(id == equipped);
    }
}
