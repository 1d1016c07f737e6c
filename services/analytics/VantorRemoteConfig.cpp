#include "services/analytics/VantorRemoteConfig.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/core/Debug.h"
#include "services/analytics/GameService.h"
#include "services/analytics/RemoteConfigService.h"

namespace {

// Touched from the main loop only: the service delivers every completion there.
struct State {
    RemoteConfigService* service = nullptr;
    bool isInit = false;
    bool initSuccess = false;
};
State& S() {
    static State state;
    return state;
}

std::string FormatTime(RemoteConfigService::Clock::time_point t) {
    const std::time_t tt = RemoteConfigService::Clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

} // namespace

void VantorRemoteConfig::Install(RemoteConfigService* service) {
    S().service = service;
}

void VantorRemoteConfig::Reset() {
    S().isInit = false;
    S().initSuccess = false;
}

bool VantorRemoteConfig::isInit() {
    return S().isInit;
}

bool VantorRemoteConfig::InitSuccess() {
    return S().initSuccess;
}

void VantorRemoteConfig::DebugLog(const std::string& s) {
    engine::Debug::Log(s);
}

void VantorRemoteConfig::RemoteConfigServiceInit() {
    if (S().isInit)
        return;
    S().isInit = true;
    if (!S().service)
        return;
    S().service->SetDefaultsAsync({}, [] {
        DebugLog("RemoteConfig configured and ready!");
        S().initSuccess = true;
    });
}

void VantorRemoteConfig::FetchData() {
    DebugLog("Fetching data...");
    RemoteConfigService* service = S().service;
    if (!service) {
        if (GameService* gs = GameService::Instance())
            gs->IsLoadRemoteConfigSucces = true;
        return;
    }
    using Outcome = RemoteConfigService::TaskOutcome;
    service->FetchAsync(std::chrono::hours(3), [service](Outcome outcome) {
        if (GameService* gs = GameService::Instance())
            gs->IsLoadRemoteConfigSucces = true;
        DebugLog(outcome == Outcome::Canceled  ? "Fetch canceled."
                 : outcome == Outcome::Faulted ? "Fetch encountered an error."
                                               : "Fetch completed successfully!");
        const auto& info = service->Info();
        using Status = RemoteConfigService::LastFetchStatus;
        using Reason = RemoteConfigService::FetchFailureReason;
        switch (info.lastFetchStatus) {
        case Status::Success:
            service->ActivateAsync([service](bool) {
                DebugLog("Remote data loaded and ready (last fetch time " +
                         FormatTime(service->Info().fetchTime) + ").");
            });
            break;
        case Status::Failure:
            if (info.lastFetchFailureReason == Reason::Throttled)
                DebugLog("Fetch throttled until " + FormatTime(info.throttledEndTime));
            else if (info.lastFetchFailureReason == Reason::Error)
                DebugLog("Fetch failed for unknown reason");
            break;
        case Status::Pending:
            DebugLog("Latest Fetch call still pending.");
            break;
        }
    });
}

std::map<std::string, std::string> VantorRemoteConfig::ActiveValues() {
    return S().service && S().initSuccess ? S().service->Active() : std::map<std::string, std::string>{};
}

bool VantorRemoteConfig::Find(const std::string& key, std::string& out) {
    if (!S().initSuccess || !S().service)
        return false;
    auto value = S().service->Value(key);
    if (!value)
        return false;
    out = std::move(*value);
    return true;
}

std::string VantorRemoteConfig::GetStringConfig(const std::string& key, const std::string& defaultValue) {
    std::string v;
    return Find(key, v) ? v : defaultValue;
}

bool VantorRemoteConfig::GetBoolConfig(const std::string& key, bool defaultValue) {
    std::string v;
    if (!Find(key, v))
        return defaultValue;
    if (v == "true" || v == "1")
        return true;
    if (v == "false" || v == "0")
        return false;
    return defaultValue;
}

int VantorRemoteConfig::GetIntConfig(const std::string& key, int defaultValue) {
    std::string v;
    int out = 0;
    if (!Find(key, v))
        return defaultValue;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size() ? out : defaultValue;
}

float VantorRemoteConfig::GetFloatConfig(const std::string& key, float defaultValue) {
    std::string v;
    if (!Find(key, v) || v.empty())
        return defaultValue;
    char* end = nullptr;
    const float out = std::strtof(v.c_str(), &end);
    return end == v.c_str() + v.size() && std::isfinite(out) ? out : defaultValue;
}
