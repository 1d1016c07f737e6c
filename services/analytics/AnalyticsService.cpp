#include "services/analytics/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include "services/analytics/EventUploader.h"

namespace {
AnalyticsService* g_current = nullptr;

long long MillisSinceEpoch(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
} // namespace

AnalyticsService::AnalyticsService(EventUploader* uploader) : uploader_(uploader) {}

AnalyticsService::~AnalyticsService() {
    if (check_.joinable())
        check_.join();
    if (g_current == this)
        g_current = nullptr;
}

AnalyticsService* AnalyticsService::Current() {
    return g_current;
}

void AnalyticsService::Install(AnalyticsService* service) {
    g_current = service;
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (check_.joinable())
        check_.join();
    const bool usable = uploader_ != nullptr;
    check_ = std::thread([usable, done = std::move(done)] {
        if (done)
            done(usable ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
    });
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
}

void AnalyticsService::SetSessionTimeoutDuration(std::chrono::seconds timeout) {
    sessionTimeout_ = timeout;
}

long long AnalyticsService::SessionAt(std::chrono::system_clock::time_point now) {
    if (session_ == 0 || now - lastEvent_ > sessionTimeout_)
        session_ = MillisSinceEpoch(now);
    lastEvent_ = now;
    return session_;
}

void AnalyticsService::Record(std::string body) {
    if (collectionEnabled_ && uploader_)
        uploader_->Accept(std::move(body));
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    if (!collectionEnabled_ || !uploader_)
        return;
    nlohmann::ordered_json j{{"user_property", name},
                             {"value", value},
                             {"time", MillisSinceEpoch(std::chrono::system_clock::now())}};
    Record(j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AnalyticsService::LogEvent(const std::string& name) {
    LogEvent(name, std::vector<Parameter>{});
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameter,
                                const std::string& value) {
    LogEvent(name, std::vector<Parameter>{{parameter, value}});
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (!collectionEnabled_ || !uploader_)
        return;
    const auto now = std::chrono::system_clock::now();
    // Ordered: the parameters go out in the order the caller gave them.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    nlohmann::ordered_json j{{"name", name},
                             {"params", std::move(params)},
                             {"time", MillisSinceEpoch(now)},
                             {"session", SessionAt(now)}};
    // Invalid UTF-8 in a name or value is replaced rather than thrown on.
    Record(j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}
