#include "game/flow/LoadingStartManager.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"
#include "services/ads/AppOpenAdManager.h"

using VantorTeam::Sdk::Services::Ads::AppOpenAdManager;

void LoadingStartManager::Start() {
    AppOpenAdManager::Instance().LoadAd();
    auto& tweens = engine::TweenManager::Current();
    engine::Ref<LoadingStartManager> self(this);
    auto alive = [self] { return static_cast<bool>(self); };
    tweens.ToClamped01([this] { return fillAmount; }, [this](float v) { fillAmount = v; }, 1.0f, timeLoading)
        .SetTarget(this, alive)
        .OnComplete([this, alive] {
            engine::TweenManager::Current()
                .ToClamped01([this] { return alpha; }, [this](float v) { alpha = v; }, 0.0f, 0.2f)
                .SetTarget(this, alive)
                .OnComplete([this] { gameObject().SetActive(false); });
        });
}

void LoadingStartManager::OnApplicationPause(bool paused) {
    if (!paused)
        AppOpenAdManager::Instance().OnReturnFromBackground();
}

void LoadingStartManager::Describe(engine::Fields<LoadingStartManager>& f) {
    f.Field("timeLoading", &LoadingStartManager::timeLoading);
    f.Field("fillAmount", &LoadingStartManager::fillAmount);
    f.Field("alpha", &LoadingStartManager::alpha);
}
