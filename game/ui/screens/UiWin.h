#pragma once

#include <memory>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldsFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/data/DataRewardEndGame.h"
#include "game/ui/NumberRoll.h"
#include "game/ui/UICanvas.h"
#include "game/ui/screens/ForceBar.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// The win screen: collect the level's coins, or watch a video for them times the multiplier
// under the moving bar; it draws the reward track and leaves for the next level.
class UiWin : public UICanvas {
public:
    static void Describe(engine::Fields<UiWin>& f);

    engine::Ref<engine::Button> btnCollectGold;
    engine::Ref<engine::Button> btnX3Coin;
    engine::Ref<engine::Image> iconRewardBg;
    engine::Ref<engine::Image> iconReward;
    engine::Ref<engine::Image> imgProcessReward;
    engine::Ref<engine::Text> txtProcessReward;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Text> txtCoinBonus;
    engine::Ref<engine::Text> txtCoinReward;
    engine::AssetRef<DataRewardEndGame> dataRewards;
    engine::Ref<ForceBar> forceBar;

    int percentReward = 0;
    int _gold = 0;
    int ratioBonus = 1;

    void Awake() override;
    void Update() override;

    // Opens with the coins the level paid.
    virtual void Init(int gold);
    void OnClickBtnNoThank();
    void OnClickBtnX3Coin();
    void OnRewardVideo(int x);
    void SetupRewardEndGame();
    void SetPercentReward(int percent);

    int tmpPercent() const { return percentRoll_.shown(); }

private:
    engine::Routine LeaveForNextLevel();
    engine::Routine AskForRating();
    int Multiplier() const;
    void FillTrack(float fraction);

    NumberRoll percentRoll_;
    bool leaving_ = false;

public:
    UiWin();
};
