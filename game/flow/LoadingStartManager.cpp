#include "game/flow/LoadingStartManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void LoadingStartManager::Start() { StartRoutine(Run()); }

engine::Routine LoadingStartManager::Run() {
    // Fill with the default out-quad ease, then fade out over 0.2 s and hide.
    const float total = std::max(timeLoading, 0.0001f);
    for (float t = 0; t < total;) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        const float u = std::min(t / total, 1.0f);
        fillAmount = 1 - (1 - u) * (1 - u);
    }
    fillAmount = 1;
    for (float t = 0; t < 0.2f;) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        const float u = std::min(t / 0.2f, 1.0f);
        alpha = 1 - (1 - (1 - u) * (1 - u));
    }
    alpha = 0;
    gameObject().SetActive(false);
}

void LoadingStartManager::OnApplicationPause(bool paused) {
    // The app-open advert on return from the background comes with the ad services.
    (void)paused;
}
