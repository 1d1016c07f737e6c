/*
 * Drives one top tab button of the shop. A click asks the shop to activate the content whose index
 * is this tab's type value, then plays the button sound. The click itself changes neither the
 * button's sprite nor the dot; those change through SetSelected and ShowNoti.
 */
#include "game/ui/screens/shop/TabTopShopCharacter.h"

#include "engine/content/Fields.h"
#include "game/audio/SoundManager.h"
#include "game/ui/screens/shop/ShopCharacter.h"

void TabTopShopCharacter::Awake() {
    if (!btnTab)
        return;
    engine::Ref<TabTopShopCharacter> self(this);
    btnTab->onClick.AddListener([self] {
        if (self)
            self->OnClickTab();
    });
}

void TabTopShopCharacter::SetSelected(bool selected) {
    // The selected sprite comes first, so true maps to 0. If the list is too short, the image
    // keeps its current sprite.
    const std::size_t index = selected ? 0 : 1;
    if (imgButton && index < listSprStateTabs.size())
        imgButton->sprite = listSprStateTabs[index];
}

void TabTopShopCharacter::ShowNoti(bool shown) {
    if (notiImg)
        notiImg->SetActive(shown);
}

void TabTopShopCharacter::OnClickTab() {
    if (ShopCharacter* shop = shopController.get())
        shop->ActiveContentTab(static_cast<int>(type));
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}

void TabTopShopCharacter::Describe(engine::Fields<TabTopShopCharacter>& f) {
    // "type" names the component in content files.
    f.Field("tabType", &TabTopShopCharacter::type);
    f.Field("btnTab", &TabTopShopCharacter::btnTab);
    f.Field("listSprStateTabs", &TabTopShopCharacter::listSprStateTabs);
    f.Field("imgButton", &TabTopShopCharacter::imgButton);
    f.Field("notiImg", &TabTopShopCharacter::notiImg);
    f.Field("shopController", &TabTopShopCharacter::shopController);
}
