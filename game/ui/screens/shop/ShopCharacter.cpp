/*
 * Runs the skin shop as a screen: opening it shows the preview stage, hides the lobby and refills
 * tabs, dots and coins through Init. ActiveContentTab keeps the visible list, the selected tab and
 * the preview anchor in agreement, while cards call back into ResetItemInListContent and
 * DisableNotiTabTop. List positions double as enum values, so the order of listContents and
 * listTabsTop matters. The player's data is the source for dots and balance; the widgets are
 * redrawn from it.
 */
#include "game/ui/screens/shop/ShopCharacter.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/RewardVideo.h"
#include "game/ui/UiController.h"
#include "services/ads/Placements.h"

namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;

namespace {

// Coins credited by one pass through OnReward.
constexpr int kBonusCoins = 200;

void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}

} // namespace

void ShopCharacter::Awake() {
    // The listeners hold a Ref and test it, so a click that outlives the screen does nothing.
    engine::Ref<ShopCharacter> self(this);
    if (btnBack)
        btnBack->onClick.AddListener([self] {
            if (self)
                self->OnBackPressed();
        });
    if (btnBonusCoin)
        btnBonusCoin->onClick.AddListener([self] {
            if (self)
                self->BonusCoinToBuy();
        });
}

void ShopCharacter::Show(bool _isShown, bool /*isHideMain*/) {
    // The base always receives false for its second argument, whatever the caller passed. The
    // lines below follow isShow, the state the base holds after the call, instead of the
    // parameter.
    UICanvas::Show(_isShown, false);
    if (skinCharacterController)
        skinCharacterController->ShowStage(isShow);
    FadeLobbyBehind(isShow);
    // Set up again at each opening, so gold or unlocks gained since the last visit are picked up.
    if (isShow)
        Init();
}

void ShopCharacter::FadeLobbyBehind(bool faded) {
    // The preview camera draws under every screen, so the lobby would show through the clear
    // window the model is seen in. Faded, not deactivated: the lobby's timers keep running.
    GameFlowApi* flow = GameFlowApi::Current();
    ::UiController* ui = flow ? flow->UiController() : nullptr;
    ::UiMainLobby* lobby = ui ? ui->UiMainLobby.get() : nullptr;
    if (!lobby)
        return;
    engine::CanvasGroup* group = lobby->gameObject().GetComponent<engine::CanvasGroup>();
    // A group is added only when the lobby has to vanish. When it should reappear and has no
    // group, it was never faded here and needs nothing.
    if (!group && faded)
        group = lobby->gameObject().AddComponent<engine::CanvasGroup>();
    if (group)
        group->SetAlpha(faded ? 0.0f : 1.0f);
}

void ShopCharacter::OnBackPressed() {
    GameFlowApi* flow = GameFlowApi::Current();
    PlayerDataManager* data = GameFlowApi::CurrentData();
    if (data && data->GetHasDestroyButtonShow() && flow)
        if (::UiController* ui = flow->UiController(); ui && ui->UiTop)
            ui->UiTop->ShowDestroyButton(true);
    PlayButton();
    if (flow)
        flow->Resume();
    // Closing goes through Show, which also hides the preview stage and brings the lobby's alpha
    // back to 1.
    Show(false, true);
}

void ShopCharacter::Init() {
    if (skinCharacterController)
        skinCharacterController->Init();
    const DataShopSkin* shop = dataShopSkin.get();
    // Static, so the references below can bind to an empty list that outlives the call when there
    // is no shop data.
    static const std::vector<DataShop> kNone;
    const std::vector<DataShop>& hats = shop ? shop->listDataShopHats : kNone;
    const std::vector<DataShop>& skins = shop ? shop->listDataShopSkins : kNone;
    if (listContents.size() > 0 && listContents[0])
        listContents[0]->Init(hats, true);
    if (listContents.size() > 1 && listContents[1])
        listContents[1]->Init(skins, true);
    // The cards' set-up shows the "in use" button; until a card is picked it only clicks.
    if (btnUsing) {
        // Init runs at each opening; without this the sound listener would be added once more
        // every time.
        btnUsing->onClick.RemoveAllListeners();
        btnUsing->onClick.AddListener([] { PlayButton(); });
    }
    PlayerDataManager* data = GameFlowApi::CurrentData();
    for (const auto& tab : listTabsTop) {
        if (!tab)
            continue;
        tab->shopController = this;
        // The tab's type is cast straight to TypeEquipment, so the two must number the kinds
        // alike.
        tab->ShowNoti(data && data->GetNotiTabShop(static_cast<TypeEquipment>(tab->type)));
    }
    ActiveContentTab(0);
    ShowCoins();
}

void ShopCharacter::ShowCoins() {
    PlayerDataManager* data = GameFlowApi::CurrentData();
    if (coinTxt && data)
        coinTxt->text = engine::Format("{0}", data->GetGold());
}

// Switches everything off first, then turns on the requested tab. An index outside listContents
// therefore leaves no tab open: with two contents, 2 returns early with both hidden.
void ShopCharacter::ActiveContentTab(int idTab) {
    for (const auto& content : listContents)
        if (content)
            content->gameObject().SetActive(false);
    for (const auto& tab : listTabsTop)
        if (tab)
            tab->SetSelected(false);
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (idTab < 0 || static_cast<std::size_t>(idTab) >= listContents.size())
        return;
    if (TabEquipmentCharacter* content = listContents[static_cast<std::size_t>(idTab)].get()) {
        content->gameObject().SetActive(true);
        content->Reset();
    }
    // Checked on its own because the tab list may be shorter than the content list.
    if (static_cast<std::size_t>(idTab) < listTabsTop.size() && listTabsTop[static_cast<std::size_t>(idTab)])
        listTabsTop[static_cast<std::size_t>(idTab)]->SetSelected(true);

    SkinCharacterController* preview = skinCharacterController.get();
    // Any valid index other than BULLET is handled as the weapons tab, for both the anchor and the
    // list below.
    const bool bullets = idTab == static_cast<int>(TypeTabShopCharacter::BULLET);
    if (preview) {
        if (engine::Transform* anchor = preview->bulletItemParentPosition.get())
            anchor->gameObject().SetActive(bullets);
        if (engine::Transform* anchor = preview->weaponItemParentPosition.get())
            anchor->gameObject().SetActive(!bullets);
    }
    const DataShopSkin* shop = dataShopSkin.get();
    if (shop && listContents[static_cast<std::size_t>(idTab)])
        listContents[static_cast<std::size_t>(idTab)]->Init(
            bullets ? shop->listDataShopSkins : shop->listDataShopHats, true);
}

// Callers clear the stored flag of this kind beforehand, as this method changes only the tab's
// drawn dot. If the weapon flag is cleared while the bullet flag is still set, any ends up true
// and the shop dot stays lit.
void ShopCharacter::DisableNotiTabTop(TypeEquipment type) {
    const auto index = static_cast<std::size_t>(type);
    if (index < listTabsTop.size() && listTabsTop[index])
        listTabsTop[index]->ShowNoti(false);
    PlayerDataManager* data = GameFlowApi::CurrentData();
    if (!data)
        return;
    // The shop dot is on exactly while some tab still has its dot.
    bool any = false;
    for (const auto& tab : listTabsTop)
        if (tab && data->GetNotiTabShop(static_cast<TypeEquipment>(tab->type)))
            any = true;
    data->SetNotiShop(any);
    if (ShopNotiImg)
        ShopNotiImg->SetActive(any);
}

void ShopCharacter::ResetItemInListContent(ContentCollection collection) {
    const auto index = static_cast<std::size_t>(collection);
    // The collection's value is the position in listContents; a missing tab is simply skipped.
    if (index < listContents.size() && listContents[index])
        listContents[index]->ClearHighlights();
}

// Shows one dot per page, up to the dots available. With 5 dots, 3 pages and currentTab 1, dots 0
// to 2 appear and dot 1 gets the current sprite; 8 pages would still show 5.
void ShopCharacter::SetupTabBottom(int currentTab, int countTab) {
    for (const auto& dot : listObjTabBottom)
        if (dot)
            dot->gameObject().SetActive(false);
    for (int i = 0; i < countTab && static_cast<std::size_t>(i) < listObjTabBottom.size(); ++i)
        if (ElementTabBottom* dot = listObjTabBottom[static_cast<std::size_t>(i)].get()) {
            dot->gameObject().SetActive(true);
            dot->SetCurrent(i == currentTab);
        }
}

void ShopCharacter::BonusCoinToBuy() {
    engine::Ref<ShopCharacter> self(this);
    RequestRewardVideo(std::string(Placements::VideoShopSkin), [self](int) {
        if (self)
            self->OnReward(1);
    });
}

void ShopCharacter::OnReward(int x) {
    if (!isShow && x <= 0)
        return;
    GameFlowApi* flow = GameFlowApi::Current();
    if (!flow)
        return;
    flow->Profile().AddGold(kBonusCoins, "video_reward_end_game");
    // Redrawn after the credit so the label reads the new balance.
    ShowCoins();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundReward();
}

void ShopCharacter::Describe(engine::Fields<ShopCharacter>& f) {
    // Inherited fields are registered first, then the shop's own; Init and ActiveContentTab test
    // these references for null before use.
    UICanvas::Describe(f);
    f.Field("listContents", &ShopCharacter::listContents);
    f.Field("listTabsTop", &ShopCharacter::listTabsTop);
    f.Field("coinTxt", &ShopCharacter::coinTxt);
    f.Field("dataShopSkin", &ShopCharacter::dataShopSkin);
    f.Field("ShopNotiImg", &ShopCharacter::ShopNotiImg);
    f.Field("skinCharacterController", &ShopCharacter::skinCharacterController);
    f.Field("listObjTabBottom", &ShopCharacter::listObjTabBottom);
    f.Field("btnBack", &ShopCharacter::btnBack);
    f.Field("btnBonusCoin", &ShopCharacter::btnBonusCoin);
    f.Field("btnUsing", &ShopCharacter::btnUsing);
}
