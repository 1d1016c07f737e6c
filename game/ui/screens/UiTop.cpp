/*
 * Keeps the top strip in step with the player's data and lets other code switch its parts. Start
 * draws the balances and subscribes to the wallet, whose notices reach UpdateUIHaveAnim: keys
 * redraw the slots and slide their panel, anything else rolls the coin text to the new balance.
 * OnDestroy ends that subscription. The destroy-gun buttons follow the current gun, read when
 * their group is shown.
 */
#include "game/ui/screens/UiTop.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/data/DataTexture.h"
#include "game/data/Profile.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/UiController.h"

namespace {

PlayerDataManager* Data() {
    return GameFlowApi::CurrentData();
}

void SetShown(engine::GameObject* go, bool show) {
    if (go)
        go->SetActive(show);
}

} // namespace

void UiTop::Start() {
    if (btnSetting) {
        engine::Ref<UiTop> self(this);
        btnSetting->onClick.AddListener([self] {
            if (self)
                self->OnClickBtnSetting();
        });
    }
    if (PlayerDataManager* data = Data()) {
        // The subscribed object is kept so that OnDestroy removes the listener from the same one,
        // whatever Data() returns by then.
        wallet_ = data;
        engine::Ref<UiTop> self(this);
        walletListener_ = data->actionUITop.AddListener([self](TypeItem type) {
            if (self)
                self->UpdateUIHaveAnim(type);
        });
    }
    // The roll starts from tmpCoin, so it must hold the real balance before the first notice; left
    // at 0, the first reward would count up from zero.
    tmpCoin = Balance(TypeItem::Coin);
    UpdateUiGold(TypeItem::Coin);
    UpdateLayoutKey(false);
}

void UiTop::OnClickBtnSetting() {
    if (GameFlowApi* flow = GameFlowApi::Current())
        if (::UiController* ui = flow->UiController())
            ui->OpenSetting();
}

void UiTop::OnDestroy() {
    if (PlayerDataManager* data = wallet_.get())
        data->actionUITop.RemoveListener(walletListener_);
    wallet_.reset();
    // The roll's callbacks hold a plain pointer to this object, so it is stopped before the object
    // goes away.
    coinRoll_.Kill();
}

// Any type other than Coin reads the key count. Without player data the balance is 0.
int UiTop::Balance(TypeItem type) const {
    PlayerDataManager* data = Data();
    if (!data)
        return 0;
    Profile wallet(data);
    return type == TypeItem::Coin ? wallet.GetGold() : wallet.GetKey();
}

// Writes the balance at once, without a roll. It does not touch tmpCoin, which Start sets
// separately.
void UiTop::UpdateUiGold(TypeItem type) {
    if (type == TypeItem::Coin && txtGold)
        txtGold->text = std::to_string(Balance(TypeItem::Coin));
}

void UiTop::UpdateLayoutKey(bool isAni) {
    PlayerDataManager* data = Data();
    const DataTexture* icons = data ? data->DataTexture.get() : nullptr;
    // Every slot is first set back to the icon for a missing key, so slots lit earlier go dark
    // after keys are spent.
    if (icons)
        for (auto& slot : listImgKeys)
            if (slot)
                slot->sprite = icons->GetIconKey(false);
    const int keys = Balance(TypeItem::Key);
    // Caps the lit slots at three: 2 keys light two slots, 5 keys light three. The loop below also
    // stops at the end of a shorter list.
    const int owned = keys >= 4 ? 3 : keys;
    if (icons)
        for (int i = 0; i < owned && i < static_cast<int>(listImgKeys.size()); ++i)
            if (engine::Image* slot = listImgKeys[static_cast<std::size_t>(i)].get())
                slot->sprite = icons->GetIconKey(true);
    if (!isAni || !objKey)
        return;
    // The panel drops into view, waits a second and slides back up.
    engine::Ref<engine::RectTransform> panel(objKey.get());
    auto& tweens = engine::TweenManager::Current();
    auto getY = [panel] { return panel ? panel->anchoredPosition.y : 0.0f; };
    auto setY = [panel](float y) {
        if (panel)
            panel->anchoredPosition.y = y;
    };
    auto alive = [panel] { return static_cast<bool>(panel); };
    // Goes from the current height to -50 in one second; the follow-up waits a second and takes
    // another to reach 135, about three seconds in all. The lambdas are captured by value because
    // this function has returned long before the second tween is made, and each checks that the
    // panel still exists.
    tweens.To<float>(getY, setY, kKeyPanelDown, 1.0f)
        .SetTarget(panel.get(), alive)
        .OnComplete([getY, setY, alive, panel] {
            engine::TweenManager::Current()
                .To<float>(getY, setY, kKeyPanelUp, 1.0f)
                .SetDelay(1.0f)
                .SetTarget(panel.get(), alive);
        });
}

void UiTop::UpdateUIHaveAnim(TypeItem type) {
    if (type == TypeItem::Key) {
        UpdateLayoutKey(true);
        return;
    }
    // The notice carries only the type, so the amount is read again from the wallet.
    SetTextCoin(Balance(TypeItem::Coin));
    if (transCoin)
        PlayAnimationScale(*transCoin);
}

// One roll, made once and replayed: each reward rolls on from what the text shows now.
void UiTop::SetTextCoin(int coin) {
    // tmpCoin follows the roll step by step. If a roll from 100 to 150 has reached 130 when the
    // balance becomes 200, the next one runs from 130 to 200.
    coinRoll_.SetShown(tmpCoin);
    coinRoll_.RollTo(*this, coin);
}

void UiTop::PlayAnimationScale(engine::Transform& node) {
    engine::Ref<engine::Transform> target(&node);
    // Grows to 1.4 in 0.1 seconds, then returns to 1.0 in 0.05. The end value is fixed, so a node
    // that rests at another scale would not get it back.
    engine::TransformTweens::Scale(node, 1.4f, 0.1f).OnComplete([target] {
        if (target)
            engine::TransformTweens::Scale(*target, 1.0f, 0.05f);
    });
}

void UiTop::Flicking(bool isActive) {
    if (!InfoUITexts.empty())
        if (engine::Text* timer = InfoUITexts[0].get())
            timer->color = isActive ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1);
}

bool UiTop::IsFlicking() const {
    engine::Text* timer = InfoUITexts.empty() ? nullptr : InfoUITexts[0].get();
    // The text colour itself is the state, so this red must match the one Flicking sets exactly.
    return timer && timer->color == engine::Color(1, 0, 0, 1);
}

engine::GameObject* UiTop::CoinGroup() const {
    engine::Transform* parent = txtGold ? txtGold->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

bool UiTop::IsCoinGroupShown() const {
    return Shown(CoinGroup());
}

// Despite the name, true shows the coin group and the replay button, and false hides them.
void UiTop::HideUI(bool isShow) {
    SetShown(CoinGroup(), isShow);
    ShowReplayButton(isShow);
}

void UiTop::ShowTutUI(bool show) {
    SetShown(tutUI.get(), show);
}
void UiTop::ShowInfoUI(bool show) {
    SetShown(infoUI.get(), show);
}
void UiTop::ShowTimeUI(bool show) {
    SetShown(timeUI.get(), show);
}
void UiTop::ShowReplayButton(bool show) {
    if (ReplayBtn)
        ReplayBtn->gameObject().SetActive(show);
}
void UiTop::ShowSettingButton(bool show) {
    if (btnSetting)
        btnSetting->gameObject().SetActive(show);
}

void UiTop::ShowDestroyButton(bool isShow) {
    SetShown(destroyButtons.get(), isShow);
    if (!isShow)
        return;
    ResetAllDestroyButton();
    PlayerDataManager* data = Data();
    // Without player data the gun counts as Normal, so the buttons are all animated as offers.
    const GunTypeName gun = data ? data->GetCurrentGun() : GunTypeName::Normal;
    int lent = -1; // the button whose gun is in the hands
    switch (gun) {
    case GunTypeName::Normal:
        PlayAnimAllDestroyButton();
        return;
    case GunTypeName::Cannon:
        lent = 0;
        break;
    case GunTypeName::Plasma:
        lent = 1;
        break;
    case GunTypeName::Bazooka:
        lent = 2;
        break;
    default:
        return; // the bomber has no button of its own
    }
    // Past the switch, lent is 0, 1 or 2, since the other cases have returned. With Plasma it is
    // 1: the button at index 1 stays up and the others are hidden.
    PauseAnimAllDestroyButton();
    for (std::size_t i = 0; i < DestroyGunButtonList.size(); ++i)
        if (DestroyGunButton* button = DestroyGunButtonList[i].get())
            button->gameObject().SetActive(static_cast<int>(i) == lent);
    // The list may hold fewer buttons than the guns known here. With two buttons and the Bazooka,
    // lent is 2, both are hidden and no cartridge is shown.
    if (lent < static_cast<int>(DestroyGunButtonList.size()))
        if (DestroyGunButton* button = DestroyGunButtonList[static_cast<std::size_t>(lent)].get())
            button->ShowCartridge();
}

void UiTop::ResetAllDestroyButton() {
    for (auto& b : DestroyGunButtonList)
        if (b)
            b->ResetButton();
}
void UiTop::PlayAnimAllDestroyButton() {
    for (auto& b : DestroyGunButtonList)
        if (b)
            b->SetUpAnimation(true);
}
void UiTop::PauseAnimAllDestroyButton() {
    for (auto& b : DestroyGunButtonList)
        if (b)
            b->SetUpAnimation(false);
}

// Matches by the gun type stored on each button, not by list position as ShowDestroyButton does.
void UiTop::ShowSelectedDestroyButton(GunTypeName gunType) {
    for (auto& b : DestroyGunButtonList)
        if (b)
            b->gameObject().SetActive(b->GunTypeName == gunType);
}

void UiTop::SetInfoText(int index, const std::string& value) {
    if (index < 0 || index >= static_cast<int>(InfoUITexts.size()))
        return;
    if (engine::Text* t = InfoUITexts[index].get())
        t->text = value;
}

// An index out of range, an unset slot and a blank label all give an empty string, so callers
// cannot tell them apart.
std::string UiTop::InfoText(int index) const {
    if (index < 0 || index >= static_cast<int>(InfoUITexts.size()))
        return {};
    engine::Text* t = InfoUITexts[index].get();
    return t ? t->text : std::string{};
}

// Binds names to the fields that content can fill. The coin count, the roll and the wallet
// subscription are left out, as they are built up at run time.
void UiTop::Describe(engine::Fields<UiTop>& f) {
    f.Field("txtGold", &UiTop::txtGold);
    f.Field("transCoin", &UiTop::transCoin);
    f.Field("listImgKeys", &UiTop::listImgKeys);
    f.Field("objKey", &UiTop::objKey);
    f.Field("infoUI", &UiTop::infoUI);
    f.Field("timeUI", &UiTop::timeUI);
    f.Field("tutUI", &UiTop::tutUI);
    f.Field("destroyButtons", &UiTop::destroyButtons);
    f.Field("DestroyGunButtonList", &UiTop::DestroyGunButtonList);
    f.Field("InfoUITexts", &UiTop::InfoUITexts);
    f.Field("btnSetting", &UiTop::btnSetting);
    f.Field("ReplayBtn", &UiTop::ReplayBtn);
    f.Field("WarningPopup", &UiTop::WarningPopup);
}
