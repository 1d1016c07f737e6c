#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/ui/screens/shop/ShopTypes.h"

class ShopCharacter;

// One of the shop's two top tabs, with its dot for unseen items of its kind.
class TabTopShopCharacter : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TabTopShopCharacter>& f);

    TypeTabShopCharacter type = TypeTabShopCharacter::WEAPON;
    engine::Ref<engine::Button> btnTab;
    // 0: the selected look, 1: the unselected look.
    std::vector<engine::AssetRef<engine::Sprite>> listSprStateTabs;
    engine::Ref<engine::Image> imgButton;
    engine::Ref<engine::GameObject> notiImg;
    engine::Ref<::ShopCharacter> shopController;

    void Awake() override;
    void SetSelected(bool selected);
    void ShowNoti(bool shown);
    void OnClickTab();
};
