#pragma once

#include "engine/content/FieldsFwd.h"

#include <cstdint>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/ui/UICanvas.h"

class PlayerDataManager;

namespace engine {
class Button;
class Text;
} // namespace engine

enum class TypeLobbyRewardButton : std::int32_t { DAMAGE_UP = 0, PROFIT_UP = 1 };

// The screen between levels, over the loaded level: play, the level label, keys, the damage and
// income upgrades (coins, or a video when the coins fall short) and the ways to the shop, the
// rooms, the idle gift, the online reward and the settings.
class UiMainLobby : public UICanvas {
public:
    static void Describe(engine::Fields<UiMainLobby>& f);

    static constexpr int kUpgradeStep = 50; // price rise per level, and offline gold per income level
    static constexpr int kOnlineRewardMinimum = 50;

    engine::Ref<engine::Button> btnHide; // play
    engine::Ref<engine::Button> btnLuckySpin;
    engine::Ref<engine::Button> btnSkin;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::Button> btnGift;
    engine::Ref<engine::Button> btnDamageUp;
    engine::Ref<engine::Button> btnProfitUp;
    engine::Ref<engine::Button> btnOnlineReward;
    engine::Ref<engine::Button> btnRoom;
    engine::Ref<engine::Button> btnMoreGame;
    engine::Ref<engine::GameObject> AnimationLeft;
    engine::Ref<engine::GameObject> AnimationRight;
    engine::Ref<engine::GameObject> AnimationDown;
    engine::Ref<engine::GameObject> TutIcon;
    engine::Ref<engine::GameObject> OverlayImg;
    std::vector<engine::Ref<engine::Image>> listImgKeys;
    engine::Ref<engine::Text> txtCurentLevel;
    engine::Ref<engine::Text> txtCoinDamageUp;
    engine::Ref<engine::Text> txtCoinProfitUp;
    engine::Ref<engine::Text> txtLevelDamageUp;
    engine::Ref<engine::Text> txtLevelProfitUp;
    engine::Ref<engine::Text> txtOnlineCoin;
    engine::Ref<engine::Text> txtGold;
    engine::Ref<engine::Image> damageVideoImg;
    engine::Ref<engine::Image> profitVideoImg;
    engine::Ref<engine::Image> damageNotiImg;
    engine::Ref<engine::Image> profitNotiImg;
    engine::AssetRef<engine::Sprite> damageOnImg;
    engine::AssetRef<engine::Sprite> profitOnImg;
    engine::Ref<engine::ParticleSystem> damageUpgradeFx;
    engine::Ref<engine::ParticleSystem> profitUpgradeFx;
    // The shop button's dot for unseen shop items.
    engine::Ref<engine::GameObject> shopNotiImg;
    bool isFistOpen = false;

    engine::Button* BtnPlay() const { return btnHide.get(); }

    void Awake() override;
    void Start() override;
    void Show(bool _isShown, bool isHideMain) override;
    void Init();
    void SetLayoutKey();
    void ResetUpgradeRewardLobby();
    void ShowUpgradeReward(bool isShow, bool hasReward);
    void OnClickBtnPlay();
    void OnClickBtnDamageUp() { PaidUpgrade(TypeLobbyRewardButton::DAMAGE_UP); }
    void OnClickBtnProfitUp() { PaidUpgrade(TypeLobbyRewardButton::PROFIT_UP); }
    void ShowVideo(TypeLobbyRewardButton type);
    void OnReward(TypeLobbyRewardButton type);
    void OnClickOnlineReward();
    void CountToUpgradeOnlineReward();
    void ResetOnlineReward();
    void OnClickBtnGift();
    void OnClickItemRoom();
    void OnClickShopSkin();
    void OnClickBtnMoreGame();
    void OnClickBtnSetting();
    void ShowAniHide() { Show(false, true); }
    void OnClickBtnLurkan();
    void Hack();
    // True when `rewardTime` seconds have passed since the offline gift was last offered.
    bool IsShowGift(float rewardTime);

    bool IsUpgradeTutorialShown() const { return OverlayImg && OverlayImg->activeSelf(); }
    bool IsUpgradeArrowShown() const { return AnimationDown && AnimationDown->activeSelf(); }

private:
    // What differs between the two upgrades.
    struct Upgrade {
        engine::Text* price;
        engine::Text* level;
        engine::Image* video;
        engine::Image* noti;
        engine::Button* button;
        const engine::AssetRef<engine::Sprite>* onSprite;
        engine::ParticleSystem* fx;
    };
    Upgrade Parts(TypeLobbyRewardButton type) const;
    void RefreshUpgrade(PlayerDataManager& data, TypeLobbyRewardButton type, int coins);
    void PaidUpgrade(TypeLobbyRewardButton type);
    void ApplyPaidUpgrade(PlayerDataManager& data, TypeLobbyRewardButton type, int coins, int price);
    void PlayUpgradeFx(TypeLobbyRewardButton type);
    void SetPlayButtonActive(bool active);
};
