#pragma once

#include "engine/content/FieldsFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/UICanvas.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The lobby screen shown over the loaded level between plays. The play button and the level
// label live here now; upgrades, keys and the reward buttons join with the rest of the lobby.
class UiMainLobby : public UICanvas {
public:
    static void Describe(engine::Fields<UiMainLobby>& f);

    engine::Ref<engine::Button> btnHide;
    engine::Ref<engine::Text> txtCurentLevel;
    engine::Ref<engine::GameObject> AnimationDown;
    engine::Ref<engine::GameObject> TutIcon;
    engine::Ref<engine::GameObject> OverlayImg;
    bool isFistOpen = false;

    engine::Button* BtnPlay() const { return btnHide.get(); }

    void Awake() override;
    void Start() override;
    void Show(bool _isShown, bool isHideMain) override;
    void Init();
    void ShowUpgradeReward(bool isShow, bool hasReward);
    void OnClickBtnPlay();
    void ShowAniHide() { Show(false, true); }
    // True when `rewardTime` seconds have passed since the offline gift was last offered.
    bool IsShowGift(float rewardTime);

    bool upgradeTutorialShown = false;
    bool upgradeArrowShown = false;

private:
    void SetPlayButtonActive(bool active);
};
