/*
 * Runs the lobby: it shows the save's level, keys, prices and rewards, and turns taps into
 * upgrades, popups and level starts. Awake ties the play button and Start the others, while Init
 * redraws the values from Start and again at each showing. Both upgrades share one path: Parts
 * picks the widgets, and PaidUpgrade either takes coins through ApplyPaidUpgrade or asks for a
 * video that ends in OnReward. Progress lives in the save, which is fetched anew in each method
 * that needs it, and those methods return early when there is none.
 */
#include "game/ui/screens/UiMainLobby.h"

#include <charconv>
#include <chrono>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/TextFormat.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/combat/cameras/CameraController.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/house/HouseSystem.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/RewardVideo.h"
#include "game/ui/UiController.h"
#include "game/ui/screens/RewardOnlineButton.h"
#include "game/world/GameWorld.h"
#include "services/ads/Placements.h"

namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;

namespace {

PlayerDataManager* Data() {
    return GameFlowApi::CurrentData();
}

// Null without a game flow, so callers test the result before opening anything.
UiController* Controller() {
    GameFlowApi* flow = GameFlowApi::Current();
    return flow ? flow->UiController() : nullptr;
}

void ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}

void SetShown(engine::GameObject* go, bool show) {
    if (go)
        go->SetActive(show);
}

// Takes components and switches the object they sit on. A GameObject pointer goes to the plain
// overload above, since C++ prefers a non-template function when both match equally well.
template <class C> void SetShown(C* component, bool show) {
    if (component)
        component->gameObject().SetActive(show);
}

void SetText(engine::Text* t, const std::string& value) {
    if (t)
        t->text = value;
}

std::string LevelLabel(int level) {
    return engine::Format("Lv. {0}", level);
}

} // namespace

// The button answers from the frame the lobby first shows, before the screen's own Start.
void UiMainLobby::Awake() {
    if (btnHide)
        btnHide->onClick.AddListener([this] { OnClickBtnPlay(); });
}

void UiMainLobby::Start() {
    engine::Ref<UiMainLobby> self(this);
    // Takes a member function so that one lambda serves all the buttons. The Ref is tested at the
    // tap, and a button that is not set is skipped.
    auto bind = [self](engine::Button* button, void (UiMainLobby::*action)()) {
        if (button)
            button->onClick.AddListener([self, action] {
                if (self)
                    (self.get()->*action)();
            });
    };
    bind(btnSkin.get(), &UiMainLobby::OnClickShopSkin);
    bind(btnSetting.get(), &UiMainLobby::OnClickBtnSetting);
    bind(btnDamageUp.get(), &UiMainLobby::OnClickBtnDamageUp);
    bind(btnProfitUp.get(), &UiMainLobby::OnClickBtnProfitUp);
    bind(btnOnlineReward.get(), &UiMainLobby::OnClickOnlineReward);
    bind(btnGift.get(), &UiMainLobby::OnClickBtnGift);
    bind(btnRoom.get(), &UiMainLobby::OnClickItemRoom);
    bind(btnMoreGame.get(), &UiMainLobby::OnClickBtnMoreGame);
    Init();
}

// Showing redraws the values but leaves the play button as it is; hiding switches it off.
void UiMainLobby::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (_isShown)
        Init();
    else
        SetPlayButtonActive(false);
}

// Runs more than once in the screen's life, so it must stay repeatable: listeners belong in Awake
// or Start, where they are added once.
void UiMainLobby::Init() {
    SetLayoutKey();
    PlayerDataManager* data = Data();
    if (!data)
        return;
    const int displayLevel = data->GetDataLevel().displayLevel;
    if (UiController* ui = Controller(); ui && ui->UiTop)
        ui->UiTop->gameObject().SetActive(true);
    ResetUpgradeRewardLobby();
    SetText(txtCurentLevel.get(), engine::Format("关卡 {0}", displayLevel));
    SetText(txtOnlineCoin.get(), std::to_string(data->GetOnlineRewardCoin()));
    if (GameWorld* world = GameWorld::Current())
        if (CameraController* camera = world->MainCameraController())
            camera->ResetCamera();
    SetShown(shopNotiImg.get(), data->GetNotiShop());
}

void UiMainLobby::SetLayoutKey() {
    PlayerDataManager* data = Data();
    const DataTexture* icons = data ? data->DataTexture.get() : nullptr;
    if (!icons)
        return;
    // All slots are emptied first, so that keys spent since the last showing do not stay lit.
    for (auto& slot : listImgKeys)
        if (slot)
            slot->sprite = icons->GetIconKey(false);
    const int keys = Profile(data).GetKey();
    // Lights the first slots, one for each key, up to three and never past the list: 2 keys light
    // slots 0 and 1, and 5 keys light slots 0 to 2.
    for (int i = 0; i < keys && i < 3 && i < static_cast<int>(listImgKeys.size()); ++i)
        if (engine::Image* slot = listImgKeys[static_cast<std::size_t>(i)].get())
            slot->sprite = icons->GetIconKey(true);
}

// Gathers one upgrade's widgets so that the code below need not branch for each of them. The
// values are matched to the fields of Upgrade by position, so their order must follow its
// declaration. Any type other than PROFIT_UP gets the damage set, and widgets that are not set
// come out as null.
UiMainLobby::Upgrade UiMainLobby::Parts(TypeLobbyRewardButton type) const {
    if (type == TypeLobbyRewardButton::PROFIT_UP)
        return {txtCoinProfitUp.get(), txtLevelProfitUp.get(), profitVideoImg.get(), profitNotiImg.get(),
                btnProfitUp.get(),     &profitOnImg,           profitUpgradeFx.get()};
    return {txtCoinDamageUp.get(), txtLevelDamageUp.get(), damageVideoImg.get(), damageNotiImg.get(),
            btnDamageUp.get(),     &damageOnImg,           damageUpgradeFx.get()};
}

void UiMainLobby::ResetUpgradeRewardLobby() {
    PlayerDataManager* data = Data();
    if (!data)
        return;
    SetText(txtCoinDamageUp.get(), std::to_string(data->GetDamageCoin()));
    SetText(txtCoinProfitUp.get(), std::to_string(data->GetProfitRewardCoin()));
    SetText(txtLevelDamageUp.get(), LevelLabel(data->GetDamageUpLevel()));
    SetText(txtLevelProfitUp.get(), LevelLabel(data->GetProfitRewardLevel()));
    // Read once, so both upgrades are judged against the same balance.
    const int coins = data->GetGold();
    RefreshUpgrade(*data, TypeLobbyRewardButton::PROFIT_UP, coins);
    RefreshUpgrade(*data, TypeLobbyRewardButton::DAMAGE_UP, coins);
}

void UiMainLobby::RefreshUpgrade(PlayerDataManager& data, TypeLobbyRewardButton type, int coins) {
    const int price =
        type == TypeLobbyRewardButton::PROFIT_UP ? data.GetProfitRewardCoin() : data.GetDamageCoin();
    const Upgrade u = Parts(type);
    engine::Image* look = u.button ? u.button->gameObject().GetComponent<engine::Image>() : nullptr;
    // Having exactly the price is enough: 500 coins against a price of 500 show the price, and 499
    // show the video mark.
    const bool shortOfCoins = coins < price;
    SetShown(u.video, shortOfCoins);
    SetShown(u.price, !shortOfCoins);
    SetShown(u.noti, !shortOfCoins);
    // An empty sprite is not put on, so the button keeps the look it has.
    if (!shortOfCoins && look && !u.onSprite->empty())
        look->sprite = *u.onSprite;
    // Comes after the sprite is chosen, since the native size is taken from the sprite.
    if (look)
        look->SetNativeSize();
}

void UiMainLobby::ShowUpgradeReward(bool isShow, bool hasReward) {
    SetShown(OverlayImg.get(), isShow);
    SetShown(TutIcon.get(), isShow);
    SetShown(AnimationDown.get(), hasReward);
}

void UiMainLobby::OnClickBtnPlay() {
    GameFlowApi* flow = GameFlowApi::Current();
    // A level scene still loading has no level manager yet: the tap is ignored.
    if (!flow || !flow->IsLevelManagerLoaded())
        return;
    // The house belongs to the lobby view and is put away before the level starts.
    if (HouseSystem* house = flow->House())
        house->gameObject().SetActive(false);
    flow->StartCurrentLevel();
    // Hiding also switches the play button off, so another tap on it cannot start the level again.
    Show(false, true);
    ButtonSound();
}

void UiMainLobby::OnClickBtnLurkan() {
    if (GameFlowApi* flow = GameFlowApi::Current())
        flow->StartCurrentLevel();
    Show(false, true);
    ButtonSound();
}

void UiMainLobby::PlayUpgradeFx(TypeLobbyRewardButton type) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayUpgradeSoundFx();
    if (engine::ParticleSystem* fx = Parts(type).fx)
        fx->Play();
}

// Decides between coins and video from the save as it is at the tap, not from what the button last
// showed.
void UiMainLobby::PaidUpgrade(TypeLobbyRewardButton type) {
    ButtonSound();
    PlayerDataManager* data = Data();
    if (!data)
        return;
    const bool profit = type == TypeLobbyRewardButton::PROFIT_UP;
    const int coins = data->GetGold();
    const int price = profit ? data->GetProfitRewardCoin() : data->GetDamageCoin();
    // A price of zero or less is not taken as a free upgrade but sent to the video as well. The
    // labels are redrawn first because the balance may have changed since they were last drawn.
    if (coins < price || price <= 0) {
        ResetUpgradeRewardLobby();
        ShowVideo(type);
        return;
    }
    PlayUpgradeFx(type);
    // Paid for and raised as one: a crash between the writes would keep the coins spent and
    // the upgrade not given.
    data->Together([&] { ApplyPaidUpgrade(*data, type, coins, price); });
}

// Does the paid upgrade's writes, and is called inside Together so that they are saved as a group.
// With 1200 coins, a label of "500" and a stored price of 500, the balance becomes 700, the next
// price 500 + kUpgradeStep, and the level rises by one. The label has to be read before it is
// overwritten with the new price.
void UiMainLobby::ApplyPaidUpgrade(PlayerDataManager& data, TypeLobbyRewardButton type, int coins,
                                   int price) {
    const bool profit = type == TypeLobbyRewardButton::PROFIT_UP;
    if (profit)
        data.SetGoldOffline(data.GetGoldOffline() + kUpgradeStep);
    const Upgrade u = Parts(type);
    // The player pays what the button shows; a label that does not read as a number falls back
    // to the stored price.
    int paid = price;
    if (u.price) {
        const std::string& shown = u.price->text;
        int parsed = 0;
        const auto [end, err] = std::from_chars(shown.data(), shown.data() + shown.size(), parsed);
        // from_chars stops at the first character that does not fit, so success alone is not
        // enough: "1.2K" would read as 1. Only a text used up to its end counts, and a number too
        // large for an int fails through err.
        if (err == std::errc{} && end == shown.data() + shown.size())
            paid = parsed;
    }
    const int balance = coins - paid;
    data.SetGold(balance); // straight to the store: the top bar is not told
    // Set by hand because the direct write above does not reach the display by itself.
    SetText(txtGold.get(), std::to_string(balance));
    // Builds on the stored price and not on the label, so an odd label cannot carry over into
    // later prices.
    const int newPrice = price + kUpgradeStep;
    SetText(u.price, std::to_string(newPrice));
    if (profit)
        data.SetProfitRewardCoin(newPrice);
    else
        data.SetDamageCoin(newPrice);
    if (profit)
        data.SetProfitRewardLevel(data.GetProfitRewardLevel() + 1);
    else
        data.SetDamageUpLevel(data.GetDamageUpLevel() + 1);
    SetText(u.level, LevelLabel(profit ? data.GetProfitRewardLevel() : data.GetDamageUpLevel()));
    // The coins left no longer cover the next upgrade, so this button turns to the video offer.
    // The full redraw then reads the lowered balance back from the save and judges the other
    // upgrade by it too, which is why the gold must be stored before this point.
    if (balance < newPrice) {
        SetShown(u.video, true);
        SetShown(u.price, false);
        if (engine::Image* look = u.button ? u.button->gameObject().GetComponent<engine::Image>() : nullptr)
            look->SetNativeSize();
        ResetUpgradeRewardLobby();
    }
}

void UiMainLobby::ShowVideo(TypeLobbyRewardButton type) {
    engine::Ref<UiMainLobby> self(this);
    // The type is captured because the video ends later, when nothing else tells which upgrade it
    // was for.
    RequestRewardVideo(std::string(Placements::VideoLobbyReward), [self, type](int) {
        if (self)
            self->OnReward(type);
    });
}

// The video's counterpart of ApplyPaidUpgrade: the level rises by one, and for profit the offline
// gold too, but neither the coins nor the price of the next upgrade change.
void UiMainLobby::OnReward(TypeLobbyRewardButton type) {
    PlayerDataManager* data = Data();
    if (!data)
        return;
    PlayUpgradeFx(type);
    if (type == TypeLobbyRewardButton::PROFIT_UP) {
        data->SetGoldOffline(data->GetGoldOffline() + kUpgradeStep);
        data->SetProfitRewardLevel(data->GetProfitRewardLevel() + 1);
        SetText(txtLevelProfitUp.get(), LevelLabel(data->GetProfitRewardLevel()));
    } else {
        data->SetDamageUpLevel(data->GetDamageUpLevel() + 1);
        SetText(txtLevelDamageUp.get(), LevelLabel(data->GetDamageUpLevel()));
    }
}

void UiMainLobby::OnClickOnlineReward() {
    PlayerDataManager* data = Data();
    // Below the minimum the tap is ignored altogether, without even a sound.
    if (!data || data->GetOnlineRewardCoin() < kOnlineRewardMinimum)
        return;
    ButtonSound();
    if (UiController* ui = Controller())
        ui->OpenOnlineReward();
    CountToUpgradeOnlineReward();
}

// Counts the taps that open the online reward, whether or not it is then collected. The count runs
// 0, 1, 2, 3, and the call that finds 3 raises the online gold and starts again from 0, so
// starting from 0 every fourth call gives the raise.
void UiMainLobby::CountToUpgradeOnlineReward() {
    PlayerDataManager* data = Data();
    if (!data)
        return;
    int count = data->GetOnlineRewardCount();
    if (count == 3) {
        data->SetGoldOnline(data->GetGoldOnline() + kUpgradeStep);
        count = 0;
    } else {
        ++count;
    }
    data->SetOnlineRewardCount(count);
}

void UiMainLobby::ResetOnlineReward() {
    PlayerDataManager* data = Data();
    if (!data)
        return;
    // The save is cleared before the fill starts again, because the gauges and the pass count are
    // kept there and a restart goes on from them.
    data->SetOnlineRewardCoin(0);
    SetText(txtOnlineCoin.get(), "0");
    data->SetFillValue(0);
    data->SetLoopFill(0);
    // The fill component sits on the button's own object. If either is not set, the saved values
    // are cleared all the same.
    if (RewardOnlineButton* online =
            btnOnlineReward ? btnOnlineReward->gameObject().GetComponent<RewardOnlineButton>() : nullptr) {
        // The running fill is stopped first, so the new one does not begin while the old is still
        // marked as running.
        online->StopFill();
        online->StartFillButton();
    }
}

void UiMainLobby::OnClickBtnGift() {
    ButtonSound();
    if (UiController* ui = Controller())
        ui->OpenIdleReward();
}

void UiMainLobby::OnClickItemRoom() {
    if (UiController* ui = Controller())
        ui->OpenRoomPopup();
    ButtonSound();
}

void UiMainLobby::OnClickBtnMoreGame() {
    if (UiController* ui = Controller())
        ui->OpenMoreGame();
    ButtonSound();
}

void UiMainLobby::OnClickShopSkin() {
    if (UiController* ui = Controller())
        ui->OpenShopCharacter();
    ButtonSound();
}

void UiMainLobby::OnClickBtnSetting() {
    ButtonSound();
}

void UiMainLobby::Hack() {
    if (GameWorld* world = GameWorld::Current())
        if (Profile* wallet = world->Wallet())
            wallet->AddGold(100000, "");
}

// Answers whether rewardTime seconds have passed since the stored time. A true answer also
// restarts the wait, so it must be acted on at once: asking again straight away gives false. With
// a rewardTime of 300, an elapsed 240 leaves 60 and gives false, while 300 leaves 0 and gives
// true.
bool UiMainLobby::IsShowGift(float rewardTime) {
    PlayerDataManager* data = Data();
    if (!data || !engine::Application::HasContext())
        return false;
    const auto now = engine::Application::clock().Now();
    const std::string nowText = engine::Clock::FormatLocal(now);
    // An unreadable stored time starts the timer again rather than offering a gift at once.
    const auto stored = engine::Clock::ParseLocal(data->GetTimeLoginOpenGift());
    if (!stored) {
        isFistOpen = true;
        data->SetTimeLoginOpenGift(nowText);
        return false;
    }
    const double elapsed = std::chrono::duration<double>(now - *stored).count();
    // A clock moved back before the stored time: the wait starts again from now, so neither a
    // free reward nor a wait longer than the threshold comes of it.
    if (elapsed < 0) {
        data->SetTimeLoginOpenGift(nowText);
        return false;
    }
    if (rewardTime - elapsed <= 0) {
        // Stamped with the moment of the question and not with the moment the wait ran out, so
        // time beyond the threshold is not credited to the next gift.
        data->SetTimeLoginOpenGift(nowText);
        return true;
    }
    return false;
}

void UiMainLobby::SetPlayButtonActive(bool active) {
    if (btnHide)
        btnHide->gameObject().SetActive(active);
}

// The strings are independent of the C++ names, so renaming a member does not rename its field.
void UiMainLobby::Describe(engine::Fields<UiMainLobby>& f) {
    UICanvas::Describe(f);
    f.Field("btnHide", &UiMainLobby::btnHide);
    f.Field("btnLuckySpin", &UiMainLobby::btnLuckySpin);
    f.Field("btnSkin", &UiMainLobby::btnSkin);
    f.Field("btnSetting", &UiMainLobby::btnSetting);
    f.Field("btnGift", &UiMainLobby::btnGift);
    f.Field("btnDamageUp", &UiMainLobby::btnDamageUp);
    f.Field("btnProfitUp", &UiMainLobby::btnProfitUp);
    f.Field("btnOnlineReward", &UiMainLobby::btnOnlineReward);
    f.Field("btnRoom", &UiMainLobby::btnRoom);
    f.Field("btnMoreGame", &UiMainLobby::btnMoreGame);
    f.Field("AnimationLeft", &UiMainLobby::AnimationLeft);
    f.Field("AnimationRight", &UiMainLobby::AnimationRight);
    f.Field("AnimationDown", &UiMainLobby::AnimationDown);
    f.Field("TutIcon", &UiMainLobby::TutIcon);
    f.Field("OverlayImg", &UiMainLobby::OverlayImg);
    f.Field("listImgKeys", &UiMainLobby::listImgKeys);
    f.Field("txtCurentLevel", &UiMainLobby::txtCurentLevel);
    f.Field("txtCoinDamageUp", &UiMainLobby::txtCoinDamageUp);
    f.Field("txtCoinProfitUp", &UiMainLobby::txtCoinProfitUp);
    f.Field("txtLevelDamageUp", &UiMainLobby::txtLevelDamageUp);
    f.Field("txtLevelProfitUp", &UiMainLobby::txtLevelProfitUp);
    f.Field("txtOnlineCoin", &UiMainLobby::txtOnlineCoin);
    f.Field("txtGold", &UiMainLobby::txtGold);
    f.Field("damageVideoImg", &UiMainLobby::damageVideoImg);
    f.Field("profitVideoImg", &UiMainLobby::profitVideoImg);
    f.Field("damageNotiImg", &UiMainLobby::damageNotiImg);
    f.Field("profitNotiImg", &UiMainLobby::profitNotiImg);
    f.Field("damageOnImg", &UiMainLobby::damageOnImg);
    f.Field("profitOnImg", &UiMainLobby::profitOnImg);
    f.Field("damageUpgradeFx", &UiMainLobby::damageUpgradeFx);
    f.Field("profitUpgradeFx", &UiMainLobby::profitUpgradeFx);
    f.Field("shopNotiImg", &UiMainLobby::shopNotiImg);
}
