#pragma once

#include "engine/core/GameObject.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/GameService.h"

// The analytics services reported up, with no queue behind them, for tests of code that logs
// events: the facade names what it sends in Analytics::RecentEvents. Needs a live engine.
struct ServicesUp {
    ServicesUp() {
        AnalyticsService::Install(&service);
        gameService = engine::GameObject::Create("Services")->AddComponent<GameService>();
        gameService->ServicesInitialized = true;
    }
    ~ServicesUp() { AnalyticsService::Install(nullptr); }
    ServicesUp(const ServicesUp&) = delete;
    ServicesUp& operator=(const ServicesUp&) = delete;

    AnalyticsService service{nullptr};
    GameService* gameService = nullptr;
};
