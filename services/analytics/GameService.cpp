#include "services/analytics/GameService.h"

#include <chrono>
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/VantorConfig.h"
#include "services/analytics/VantorRemoteConfig.h"

namespace {

GameService* g_instance = nullptr;

int DayOfYear() {
    const std::time_t t = std::chrono::system_clock::to_time_t(engine::Application::HasContext()
                                                                   ? engine::Application::clock().Now()
                                                                   : std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_yday + 1;
}

// The saved level number from the progression record ("DataLevel", a JSON object); 1 when
// there is none or it does not read.
int SavedLevel() {
    if (!engine::Application::HasContext())
        return 1;
    const std::string text = engine::Application::prefs().GetString("DataLevel", "");
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object() && doc.contains("level") && doc["level"].is_number_integer()) {
        const auto level = doc["level"].get<long long>();
        if (level >= INT32_MIN && level <= INT32_MAX)
            return static_cast<int>(level);
    }
    return 1;
}

} // namespace

GameService* GameService::Instance() {
    return g_instance;
}

void GameService::Awake() {
    if (!g_instance)
        g_instance = this;
}

void GameService::OnDestroy() {
    if (g_instance == this)
        g_instance = nullptr;
}

void GameService::Start() {
    if (g_instance != this)
        return;
    AnalyticsService* service = AnalyticsService::Current();
    if (!service) {
        ready_->store(VerifyServices::Error);
    } else {
        service->CheckAndFixDependenciesAsync([ready = ready_](AnalyticsService::DependencyStatus status) {
            ready->store(status == AnalyticsService::DependencyStatus::Available ? VerifyServices::Done
                                                                                 : VerifyServices::Error);
        });
    }
    StartRoutine(InitServices());
}

engine::Routine GameService::InitServices() {
    while (servicesReady() == VerifyServices::Verifying)
        co_await engine::NextFrame{};
    if (servicesReady() == VerifyServices::Done) {
        InitializeServices();
    } else {
        // The check answers on a worker thread; its line is written here, on the main loop.
        engine::Debug::LogError(
            "Could not resolve all analytics dependencies: the event queue is unavailable");
    }
}

void GameService::InitializeServices() {
    AnalyticsService* service = AnalyticsService::Current();
    if (!service) {
        engine::Debug::LogError("The analytics service is not available");
        ServicesInitialized = false;
        IsLoadRemoteConfigSucces = true;
        return;
    }
    ServicesInitialized = true;
    VantorRemoteConfig::RemoteConfigServiceInit();
    VantorRemoteConfig::FetchData();
    service->SetAnalyticsCollectionEnabled(true);
    Analytics::SetUserProperty("last_login", std::to_string(DayOfYear()));
    Analytics::SetUserProperty("app_version", std::to_string(VantorConfig::versionCode));
    Analytics::SetUserProperty("current_level", std::to_string(SavedLevel()));
    service->SetSessionTimeoutDuration(std::chrono::minutes(30));
}
