/*
 * Runs the start-up overlay as two chained tweens that Start sets going: the bar fills over
 * timeLoading seconds, then the opacity drops to 0 in 0.2 s and HideOverlay runs. Both tweens
 * write through SetFill and SetAlpha, which keep the fields and the widgets in step.
 */
#include "game/flow/LoadingStartManager.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "services/ads/AppOpenAdManager.h"

using VantorTeam::Sdk::Services::Ads::AppOpenAdManager;

void LoadingStartManager::Start() {
    AppOpenAdManager::Instance().LoadAd();
    SetFill(0);
    SetAlpha(1);
    auto& tweens = engine::TweenManager::Current();
    engine::Ref<LoadingStartManager> self(this);
    // The tween callbacks hold a raw this, so both tweens are given this check on a Ref to the
    // component.
    auto alive = [self] { return static_cast<bool>(self); };
    // With the default timeLoading of 5, the overlay is hidden after about 5.2 s.
    tweens.ToClamped01([this] { return fillAmount; }, [this](float v) { SetFill(v); }, 1.0f, timeLoading)
        .SetTarget(this, alive)
        .OnComplete([this, alive] {
            engine::TweenManager::Current()
                .ToClamped01([this] { return alpha; }, [this](float v) { SetAlpha(v); }, 0.0f, 0.2f)
                .SetTarget(this, alive)
                .OnComplete([this] { HideOverlay(); });
        });
}

// The field is stored even without an image, because the tween reads its progress back from it.
void LoadingStartManager::SetFill(float v) {
    fillAmount = v;
    if (imgLoading)
        imgLoading->SetFillAmount(v);
}

void LoadingStartManager::SetAlpha(float v) {
    alpha = v;
    if (group)
        group->SetAlpha(v);
}

void LoadingStartManager::HideOverlay() {
    if (!group)
        return;
    if (&group->gameObject() == &gameObject()) {
        // Hiding our own object would silence the background-return hook below.
        group->blocksRaycasts = false;
        return;
    }
    group->gameObject().SetActive(false);
}

// Tests both ways HideOverlay can hide: an inactive object or cleared blocksRaycasts. It stays
// true during the fade.
bool LoadingStartManager::IsCovering() const {
    return group && group->gameObject().activeInHierarchy() && group->blocksRaycasts;
}

void LoadingStartManager::OnApplicationPause(bool paused) {
    if (!paused)
        AppOpenAdManager::Instance().OnReturnFromBackground();
}

void LoadingStartManager::Describe(engine::Fields<LoadingStartManager>& f) {
    f.Field("group", &LoadingStartManager::group);
    f.Field("imgLoading", &LoadingStartManager::imgLoading);
    f.Field("timeLoading", &LoadingStartManager::timeLoading);
    f.Field("fillAmount", &LoadingStartManager::fillAmount);
    f.Field("alpha", &LoadingStartManager::alpha);
}
