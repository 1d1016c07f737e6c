#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

// The authored pulse of a popup: scales its object towards `scaleTo` and back, forever, once
// played. Pausing keeps the pose where it is; playing again resumes.
class PopupPulseAnimation : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PopupPulseAnimation>& f);

    float scaleTo = 1.0f;
    float duration = 0.3f;

    void DOPlay();
    void DOPause();
    bool IsPlaying() const { return tween_.IsPlaying(); }

    void OnDestroy() override;

private:
    engine::Tween tween_;
};
