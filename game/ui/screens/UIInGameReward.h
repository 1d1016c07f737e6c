#pragma once

#include "engine/content/FieldsFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/UICanvas.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The coins offered once, thirty seconds into a long level, with the game paused under it:
// collect, double for a video, or go on without.
class UIInGameReward : public UICanvas {
public:
    static void Describe(engine::Fields<UIInGameReward>& f);

    engine::Ref<engine::Button> btnCollect;
    engine::Ref<engine::Button> btnX2Gold;
    engine::Ref<engine::Button> noThanksBtn;
    engine::Ref<engine::Text> txtCoinReward;
    bool _canRandom = true;
    int gold = 0;

    void Awake() override;
    virtual void InitReward();
    void OnClickCollect();
    void OnClickX2Gold();
    void OnClickNoThanks();
    // Back declines: closing alone would leave the game paused under nothing.
    void OnBackPressed() override { OnClickNoThanks(); }

private:
    engine::Routine CloseAfterVideo();
    bool paid_ = false;
};
