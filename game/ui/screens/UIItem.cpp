/*
 * Draws one item's card and turns a tap into an upgrade event. Init looks up the item's level,
 * chooses a coin or a video offer and records that choice only in which of the two marks is
 * active; OnClickBtnBuy reads it back from there. Both ways of paying end in EventUpgradeItem, and
 * the card leaves raising the level to the event's listeners.
 */
#include "game/ui/screens/UIItem.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/house/HouseSystemData.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/RewardVideo.h"
#include "services/ads/Placements.h"

namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;

namespace {
void SetShown(engine::GameObject* go, bool show) {
    if (go)
        go->SetActive(show);
}
} // namespace

void UIItem::Awake() {
    if (!buyBtn)
        return;
    engine::Ref<UIItem> self(this);
    buyBtn->onClick.AddListener([self] {
        if (self)
            self->OnClickBtnBuy();
    });
}

// An item or level outside the table leaves the current sprite in place.
void UIItem::SetIcon(int32_t level) {
    const ::HouseSystemTexture* icons = houseSystemUI.get();
    if (!icon || !icons || ItemId < 0 || static_cast<std::size_t>(ItemId) >= icons->itemTextures.size())
        return;
    const auto& row = icons->itemTextures[static_cast<std::size_t>(ItemId)];
    if (level >= 0 && static_cast<std::size_t>(level) < row.size())
        icon->sprite = row[static_cast<std::size_t>(level)];
}

void UIItem::Init(int32_t itemId) {
    ItemId = itemId;
    const ::HouseSystemTexture* icons = houseSystemUI.get();
    const int32_t count = icons ? icons->LevelCount(itemId) : 0;
    const int32_t level = HouseSystemData::GetItemLevel(itemId, count);
    GameFlowApi* flow = GameFlowApi::Current();
    const int coins = flow ? flow->Profile().GetGold() : 0;
    // The current look is set first because a complete item returns below and keeps it; otherwise
    // the next level's look replaces it.
    SetIcon(level);
    // Levels count from 0, so with 4 looks level 3 is the last: 3 >= 4 - 1. Without a table the
    // count is 0, and any level from -1 up ends the offer too.
    if (level >= count - 1) {
        DisableBuyOption();
        return;
    }
    SetIcon(level + 1);
    if (coinText)
        coinText->text = std::to_string(kPrice);
    if (videoText)
        videoText->text = "免费 0/1";
    if (buyBtn)
        buyBtn->SetInteractable(true);
    // With 499 coins the offer is the video without a draw; from 500 on the draw decides between
    // the two.
    const bool video = coins < kPrice || engine::Random::value() < 0.5f;
    SetShown(videoBtn.get(), video);
    SetShown(coinBtn.get(), !video);
    // Background 0 belongs to coins and 1 to the video, so the list needs at least one or two
    // entries respectively.
    if (background && icons && icons->UIBackground.size() > (video ? 1u : 0u))
        background->sprite = icons->UIBackground[video ? 1 : 0];
}

void UIItem::DisableBuyOption() {
    SetShown(coinBtn.get(), false);
    SetShown(videoBtn.get(), false);
    if (buyBtn)
        buyBtn->SetInteractable(false);
}

void UIItem::OnClickBtnBuy() {
    // After DisableBuyOption neither mark is active, so a call from elsewhere does nothing.
    if (IsCoinOffer())
        BuyWithCoin();
    else if (videoBtn && videoBtn->activeSelf())
        BuyWithVideo();
}

void UIItem::BuyWithCoin() {
    GameFlowApi* flow = GameFlowApi::Current();
    if (!flow)
        return;
    // Paid for and raised as one: a crash between the two writes would keep the coins spent.
    auto buy = [&] {
        flow->Profile().AddGold(-kPrice, "house_system");
        EventUpgradeItem.Invoke(ItemId);
    };
    if (PlayerDataManager* data = GameFlowApi::CurrentData())
        data->Together(buy);
    else
        buy();
}

void UIItem::BuyWithVideo() {
    StopAllRoutines();
    engine::Ref<UIItem> self(this);
    RequestRewardVideo(std::string(Placements::VideoRewardRevive), [self](int) {
        if (self)
            self->EventUpgradeItem.Invoke(self->ItemId);
    });
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}

void UIItem::Describe(engine::Fields<UIItem>& f) {
    f.Field("houseSystemUI", &UIItem::houseSystemUI);
    f.Field("background", &UIItem::background);
    f.Field("icon", &UIItem::icon);
    f.Field("coinBtn", &UIItem::coinBtn);
    f.Field("videoBtn", &UIItem::videoBtn);
    f.Field("coinText", &UIItem::coinText);
    f.Field("videoText", &UIItem::videoText);
    f.Field("buyBtn", &UIItem::buyBtn);
    f.Field("ItemId", &UIItem::ItemId);
}
