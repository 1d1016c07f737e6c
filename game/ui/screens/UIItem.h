#pragma once

#include <cstdint>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/HouseSystemTexture.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// One room item's card: the look of its next level and an offer for it, 500 coins or a video,
// or the final look and no offer once the item is complete.
class UIItem : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UIItem>& f);
    static constexpr int kPrice = 500;

    engine::AssetRef<::HouseSystemTexture> houseSystemUI;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> coinBtn;  // the coin offer's mark
    engine::Ref<engine::GameObject> videoBtn; // the video offer's mark
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> videoText;
    engine::Ref<engine::Button> buyBtn;
    int32_t ItemId = 0;
    // Raised with the item id once the next level is paid for.
    engine::Event<int32_t> EventUpgradeItem;

    void Awake() override;
    void Init(int32_t itemId);
    void OnClickBtnBuy();
    void BuyWithCoin();
    void BuyWithVideo();
    void DisableBuyOption();
    bool IsCoinOffer() const { return coinBtn && coinBtn->activeSelf(); }

private:
    void SetIcon(int32_t level);
};
