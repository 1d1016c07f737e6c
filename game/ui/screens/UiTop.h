#pragma once

#include "engine/content/FieldsFwd.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GunTypeName.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/TypeItem.h"
#include "game/ui/NumberRoll.h"
#include "game/ui/screens/DestroyGunButton.h"

// The strip at the top of the game screen, up in the lobby and in play: coins, keys, the level
// timer and counters, the level-1 hint, the settings and replay buttons, the destroy-gun offers
// and the monster warning popup. The game states switch its groups on and off.
class UiTop : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UiTop>& f);

    engine::Ref<engine::Text> txtGold; // its parent is the coin group
    engine::Ref<engine::Transform> transCoin;
    std::vector<engine::Ref<engine::Image>> listImgKeys;
    engine::Ref<engine::RectTransform> objKey;
    engine::Ref<engine::GameObject> infoUI;
    engine::Ref<engine::GameObject> timeUI;
    engine::Ref<engine::GameObject> tutUI;
    engine::Ref<engine::GameObject> destroyButtons;
    // Cannon, plasma gun, bazooka: the order the stored gun picks them by.
    std::vector<engine::Ref<DestroyGunButton>> DestroyGunButtonList;
    // Timer, kill counter, casualty counter (InfoType order).
    std::vector<engine::Ref<engine::Text>> InfoUITexts;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::Image> ReplayBtn;
    // The monster warning popup; its first child shows the monster icon.
    engine::Ref<engine::Image> WarningPopup;

    int tmpCoin = 0; // the coins the roll shows now

    void Start() override;
    void OnDestroy() override;

    void UpdateUiGold(TypeItem type);
    void UpdateLayoutKey(bool isAni);
    // The wallet's change listener.
    void UpdateUIHaveAnim(TypeItem type);
    void SetTextCoin(int coin);
    void PlayAnimationScale(engine::Transform& node);
    void Flicking(bool isActive);
    // The coin group and the replay button together.
    void HideUI(bool isShow);
    void ShowTutUI(bool show);
    void ShowInfoUI(bool show);
    void ShowTimeUI(bool show);
    void ShowReplayButton(bool show);
    void ShowSettingButton(bool show);
    void ShowDestroyButton(bool isShow);
    void ResetAllDestroyButton();
    void PlayAnimAllDestroyButton();
    void PauseAnimAllDestroyButton();
    // Only the button lending this gun stays up (the others hide while it is in the hands).
    void ShowSelectedDestroyButton(GunTypeName gunType);
    void OnClickBtnSetting();

    // What is up now, read from the objects themselves.
    bool IsInfoShown() const { return Shown(infoUI.get()); }
    bool IsTimeShown() const { return Shown(timeUI.get()); }
    bool IsTutShown() const { return Shown(tutUI.get()); }
    bool IsCoinGroupShown() const;
    bool IsReplayShown() const { return ReplayBtn && Shown(&ReplayBtn->gameObject()); }
    bool IsSettingShown() const { return btnSetting && Shown(&btnSetting->gameObject()); }
    bool IsDestroyButtonShown() const { return Shown(destroyButtons.get()); }
    bool IsFlicking() const;

    // Text of one info slot, or empty when the slot is missing.
    void SetInfoText(int index, const std::string& value);
    std::string InfoText(int index) const;

    static constexpr float kCoinRollSeconds = 0.3f;
    static constexpr float kKeyPanelDown = -50.0f;
    static constexpr float kKeyPanelUp = 135.0f;

private:
    static bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
    engine::GameObject* CoinGroup() const;
    int Balance(TypeItem type) const;

    NumberRoll coinRoll_{kCoinRollSeconds,
                         [this](int v) {
                             tmpCoin = v;
                             if (txtGold)
                                 txtGold->text = std::to_string(v);
                         },
                         [this] { return Balance(TypeItem::Coin); }};
    engine::Ref<PlayerDataManager> wallet_; // whose change list holds our listener
    std::uint64_t walletListener_ = 0;
};
