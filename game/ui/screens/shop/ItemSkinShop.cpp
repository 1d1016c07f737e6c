/*
 * Drives one shop card and the action buttons it shares with the others. Init and InitKind fill
 * the card; a click on it previews the item, moves the highlight and calls
 * SelectToDisplayBehaviorBtn, which picks one button from the player's data and wires it to this
 * card. That button leads to OnClickBtnBehaviour, which equips the item or requests a video, and a
 * granted video returns through OnRewardedVideo to choose the button again. itemType and _idItem
 * identify the item throughout, so InitKind must have set them before any click.
 */
#include "game/ui/screens/shop/ItemSkinShop.h"

#include <string>

#include "engine/core/TextFormat.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataRewardEndGame.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/RewardVideo.h"
#include "game/ui/UiController.h"
#include "game/ui/screens/shop/ShopCharacter.h"
#include "services/ads/Placements.h"

namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;

namespace {

// Hiding, showing and unwiring all loop over this list, so a button kind missing here would keep
// its old state and listeners.
constexpr TypeButtonBehavior kActions[] = {TypeButtonBehavior::Receive, TypeButtonBehavior::Use,
                                           TypeButtonBehavior::Using, TypeButtonBehavior::UnlockText};

void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go)
        go->SetActive(shown);
}

// The number of wins the reward track asks before it hands out this item; 0 when the track
// never hands it out.
int WinsToUnlock(PlayerDataManager* data, TypeEquipment type, int id) {
    const DataRewardEndGame* track = data ? data->DataRewardEndGame.get() : nullptr;
    int wins = 0;
    // The loop does not stop at a match, so the last one counts: matching entries of 5 and then 12
    // wins give 12.
    if (track)
        for (const RewardEndGame& entry : track->Datas)
            if (entry.Id == id && entry.Type == type)
                wins = entry.NumberWin;
    return wins;
}

} // namespace

void ItemSkinShop::Awake() {
    engine::Ref<ItemSkinShop> self(this);
    if (btnView)
        btnView->onClick.AddListener([self] {
            if (self)
                self->OnClickBtnView();
        });
}

// Looks the shop up on first need and caches it. A failed lookup caches nothing, so the next call
// tries again and callers must accept null.
ShopCharacter* ItemSkinShop::Shop() {
    if (!shopCharacter)
        if (GameFlowApi* flow = GameFlowApi::Current())
            if (UiController* ui = flow->UiController())
                shopCharacter = ui->ShopCharater.get();
    return shopCharacter.get();
}

void ItemSkinShop::Init(const DataShop& data) {
    dataShop = data;
    PlayerDataManager* player = GameFlowApi::CurrentData();
    const DataTexture* icons = player ? player->DataTexture.get() : nullptr;
    // A provisional icon: InitKind replaces it with the one for the card's kind.
    SetIcon(icons ? icons->GetIconSkin(data.idSkin) : engine::AssetRef<engine::Sprite>{});
    for (TypeButtonBehavior action : kActions)
        if (engine::Button* button = ActionButton(action))
            button->gameObject().SetActive(false);
    if (engine::Button* using_ = ActionButton(TypeButtonBehavior::Using))
        using_->gameObject().SetActive(true);
    if (txtCoin)
        txtCoin->text = std::to_string(data.numberCoinUnlock);
}

// Has to follow Init, whose icon it overrides. Without the texture data it clears the sprite
// rather than keep one from another kind.
void ItemSkinShop::InitKind(const DataShop& data, TypeEquipment type) {
    _idItem = data.idSkin;
    PlayerDataManager* player = GameFlowApi::CurrentData();
    const DataTexture* icons = player ? player->DataTexture.get() : nullptr;
    if (icons)
        SetIcon(type == TypeEquipment::WEAPON ? icons->GetIconHat(_idItem) : icons->GetIconSkin(_idItem));
    else
        SetIcon({});
    itemType = type;
}

void ItemSkinShop::SetIcon(engine::AssetRef<engine::Sprite> sprite) {
    if (!icon)
        return;
    icon->sprite = std::move(sprite);
    // The native size comes from the sprite, so this follows the assignment.
    icon->SetNativeSize();
}

void ItemSkinShop::ShowLocked(bool locked) {
    SetShown(lockImg.get(), locked);
    if (icon)
        icon->color = locked ? engine::Color(0, 0, 0, 1) : engine::Color(1, 1, 1, 1);
}

void ItemSkinShop::ShowEquipped(bool equipped) {
    SetShown(tickIcon.get(), equipped);
    SetShown(bgSelect.get(), equipped);
}

void ItemSkinShop::ClearHighlights() {
    SetShown(bgSelect.get(), false);
    SetShown(bgLockSelect.get(), false);
}

void ItemSkinShop::OnClickBtnView() {
    PlayButton();
    ShopCharacter* shop = Shop();
    if (shop && shop->skinCharacterController)
        shop->skinCharacterController->ChangeSkin(itemType, _idItem);
    // Clears the tab's highlights before this card lights its own; in the reverse order the card
    // would lose its highlight at once.
    if (shop)
        shop->ResetItemInListContent(itemType == TypeEquipment::WEAPON ? ContentCollection::WEAPONS_CONTENTS
                                                                       : ContentCollection::BULLETS_CONTENTS);
    PlayerDataManager* data = GameFlowApi::CurrentData();
    // Item 0 counts as unlocked even without player data.
    if (_idItem == 0 || (data && data->GetUnlockItem(itemType, _idItem))) {
        SetShown(bgSelect.get(), true);
        if (_idItem != 0) {
            // data is not null here, since a nonzero id passes the outer test only through it. The
            // stored flag is cleared before DisableNotiTabTop, which works out the shop dot from
            // the stored flags.
            data->SetNotiTabShop(false, itemType);
            if (shop)
                shop->DisableNotiTabTop(itemType);
        }
    } else {
        SetShown(bgLockSelect.get(), true);
    }
    SelectToDisplayBehaviorBtn(itemType, _idItem);
}

// The enum value is the list index; a short list or an empty slot gives null, which callers treat
// as a button to skip.
engine::Button* ItemSkinShop::ActionButton(TypeButtonBehavior type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < listBtnBehavior.size() ? listBtnBehavior[index].get() : nullptr;
}

// Adds a listener without removing older ones, so it relies on SelectToDisplayBehaviorBtn having
// emptied the button first.
void ItemSkinShop::Wire(TypeButtonBehavior type, int idBehaviour) {
    engine::Button* button = ActionButton(type);
    if (!button)
        return;
    engine::Ref<ItemSkinShop> self(this);
    button->onClick.AddListener([self, idBehaviour] {
        if (self)
            self->OnClickBtnBehaviour(idBehaviour);
    });
}

void ItemSkinShop::DisplayBehaviorButton(TypeButtonBehavior typeButton, bool shown) {
    for (TypeButtonBehavior action : kActions)
        if (engine::Button* button = ActionButton(action))
            button->gameObject().SetActive(action == typeButton && shown);
}

void ItemSkinShop::SelectToDisplayBehaviorBtn(TypeEquipment type, int id) {
    // The buttons are shared, so listeners of the card picked before must go; otherwise one click
    // would act on both items.
    for (TypeButtonBehavior action : kActions)
        if (engine::Button* button = ActionButton(action))
            button->onClick.RemoveAllListeners();
    PlayerDataManager* data = GameFlowApi::CurrentData();
    if (id != 0 && !(data && data->GetUnlockItem(type, id))) {
        DisplayBehaviorButton(TypeButtonBehavior::UnlockText, true);
        if (engine::Button* button = ActionButton(TypeButtonBehavior::UnlockText))
            if (engine::Text* label = button->GetComponentInChildren<engine::Text>(true))
                label->text = engine::Format("完成关卡 {0} 以解锁", WinsToUnlock(data, type, id));
        return;
    }
    // An unlocked item moves through three states. Take id 4, not equipped and not claimed: it
    // shows Receive; once SetHasReward has run it shows Use; once SetIdItem stores 4 it shows
    // Using. Item 0 needs no claim, and being equipped is tested before being claimed.
    const bool equipped = data && data->GetIdItem(type) == id;
    const bool claimed = id == 0 || (data && data->GetHasReward(type, id));
    if (equipped) {
        DisplayBehaviorButton(TypeButtonBehavior::Using, true);
        // Wired although OnClickBtnBehaviour has no branch for Using: the click still plays the
        // button sound.
        Wire(TypeButtonBehavior::Using, static_cast<int>(TypeButtonBehavior::Using));
    } else if (!claimed) {
        DisplayBehaviorButton(TypeButtonBehavior::Receive, true);
        Wire(TypeButtonBehavior::Receive, static_cast<int>(TypeButtonBehavior::Receive));
    } else {
        DisplayBehaviorButton(TypeButtonBehavior::Use, true);
        Wire(TypeButtonBehavior::Use, static_cast<int>(TypeButtonBehavior::Use));
    }
}

void ItemSkinShop::OnClickBtnBehaviour(int idBehaviour) {
    PlayButton();
    if (idBehaviour == static_cast<int>(TypeButtonBehavior::Use)) {
        if (PlayerDataManager* data = GameFlowApi::CurrentData())
            data->SetIdItem(itemType, _idItem);
        if (ShopCharacter* shop = Shop())
            shop->OnBackPressed();
    } else if (idBehaviour == static_cast<int>(TypeButtonBehavior::Receive)) {
        engine::Ref<ItemSkinShop> self(this);
        RequestRewardVideo(std::string(Placements::VideoRewardShop), [self](int x) {
            if (self)
                self->OnRewardedVideo(x);
        });
    }
}

void ItemSkinShop::OnRewardedVideo(int x) {
    // Without a positive answer nothing is stored, and the button stays on Receive.
    if (x <= 0)
        return;
    PlayerDataManager* data = GameFlowApi::CurrentData();
    if (!data)
        return;
    data->SetNotiTabShop(false, itemType);
    if (ShopCharacter* shop = Shop())
        shop->DisableNotiTabTop(itemType);
    // Stored before the buttons are chosen again, so that the new choice sees the claim and moves
    // from Receive to Use, or to Using if equipped.
    data->SetHasReward(itemType, _idItem);
    SelectToDisplayBehaviorBtn(itemType, _idItem);
}
