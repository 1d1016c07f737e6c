#pragma once

#include "engine/content/FieldsFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/ui/UICanvas.h"

namespace engine {
class Button;
class Image;
} // namespace engine

// The lose screen: retry the level, or revive within ten seconds by watching a video.
class UiLose : public UICanvas {
public:
    static void Describe(engine::Fields<UiLose>& f);

    engine::Ref<engine::Button> btnRetry;
    engine::Ref<engine::Button> btnSkipLevel;  // the revive button
    engine::Ref<engine::Image> imgSkipLevelBg; // its timer, drawn through the fill

    void Awake() override;
    void Show(bool _isShown, bool isHideMain) override;
    void OnClickBtnRetry();
    void OnClickBtnRevive();
    void OnReward(int x);

private:
    engine::Routine ReviveRoutine();
    engine::Tween timer_;
    bool reviving_ = false;
};
