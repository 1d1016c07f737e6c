#include "game/flow/level/PopupPulseAnimation.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

void PopupPulseAnimation::DOPlay() {
    if (tween_.IsActive()) {
        tween_.Play();
        return;
    }
    // Kept alive after pauses, so a later play resumes the same pulse.
    tween_ = engine::TransformTweens::Scale(transform(), scaleTo, duration)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetAutoKill(false);
}

void PopupPulseAnimation::DOPause() {
    tween_.Pause();
}

void PopupPulseAnimation::OnDestroy() {
    // At shutdown the tween manager may already be gone, and the handle with it.
    if (engine::TweenManager::HasCurrent() && tween_.Manager() == &engine::TweenManager::Current())
        tween_.Kill();
}

void PopupPulseAnimation::Describe(engine::Fields<PopupPulseAnimation>& f) {
    f.Field("scaleTo", &PopupPulseAnimation::scaleTo);
    f.Field("duration", &PopupPulseAnimation::duration);
}
