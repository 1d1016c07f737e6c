/*
 * Turns each paid impression into analytics events and keeps a running revenue total per ad
 * format. SendEvent records the impression, reports it at once, then adds it to the stored total,
 * which goes out as a batch when it reaches the minimum or the day rule is met. Totals and batch
 * times are stored under one preference key per format. Without an application context nothing is
 * stored, so each impression is judged alone.
 */
#include "services/ads/AnalyticsRevenueAds.h"

#include <chrono>

#include "engine/platform/Application.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/VantorRemoteConfig.h"

namespace VantorTeam::Sdk::Services::Ads {

namespace {

struct State {
    std::vector<AnalyticsRevenueAds::Sent> sent;
    std::string adPlatform = "local";
};
// Built on first use, so SetAdPlatform can run before any event; until it does, the platform is
// reported as "local".
State& S() {
    static State state;
    return state;
}
constexpr size_t kKept = 256;

// The format name is part of the stored key, so renaming one starts a fresh total and leaves the
// old one unread.
std::string Key(const char* prefix, AdFormat type) {
    return std::string(prefix) + AdFormatName(type);
}

engine::Clock::TimePoint Now() {
    return engine::Application::HasContext() ? engine::Application::clock().Now()
                                             : std::chrono::system_clock::now();
}

// The value is passed separately because a batch sends a sum. The other fields of a batch then
// describe only the impression that triggered it.
void Report(const char* event, const ImpressionData& data, double value) {
    AnalyticsService* service = AnalyticsService::Current();
    if (!service)
        return;
    service->LogEvent(event, {{"ad_platform", S().adPlatform},
                              {"ad_source", data.NetworkName},
                              {"ad_unit_name", data.AdUnitIdentifier},
                              {"currency", std::string("USD")},
                              {"value", value},
                              {"placement", data.Placement},
                              {"country_code", data.CountryCode},
                              {"ad_format", data.AdFormat}});
}

} // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::interstitial:
        return "interstitial";
    case AdFormat::video_rewarded:
        return "video_rewarded";
    case AdFormat::banner:
        return "banner";
    case AdFormat::app_open:
        return "app_open";
    }
    return "unknown";
}

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data, AdFormat type) {
    auto& sent = S().sent;
    if (sent.size() >= kKept)
        sent.erase(sent.begin());
    sent.push_back({data, type});
    SendEventRealtime(data, type);
    SendEventThreshold(data, type);
}

void AnalyticsRevenueAds::SendEventRealtime(const ImpressionData& data, AdFormat type) {
    (void)type;
    Report("ad_impression_vantor", data, data.Revenue);
}

void AnalyticsRevenueAds::SendEventThreshold(const ImpressionData& data, AdFormat type) {
    // With the default minimum of 1.0 and no day due, 0.6 stored plus 0.3 is kept as 0.9; a
    // further 0.2 makes 1.1, which is sent, and the total restarts at 0.
    const double total = GetRevenueCache(type) + data.Revenue;
    const bool dayDue = CheckConditionDay(GetTimeLogin(type),
                                          VantorRemoteConfig::GetIntConfig("config_max_day_send_revenue", 1));
    const double minimum = VantorRemoteConfig::GetFloatConfig("min_value_revenue", 1.0f);
    if (!dayDue && total < minimum) {
        SetRevenueCache(type, total);
        return;
    }
    Report("ad_impression_threshold", data, total);
    if (!engine::Application::HasContext())
        return;
    // The reset cache and the new batch time reach the store together.
    engine::Application::prefs().Transaction([&] {
        SetRevenueCache(type, 0);
        SetTimeLogin(type, engine::Clock::FormatLocal(Now()));
    });
}

double AnalyticsRevenueAds::GetRevenueCache(AdFormat type) {
    if (!engine::Application::HasContext())
        return 0;
    return engine::Application::prefs().GetFloat(Key("revenueAd", type), 0.0f);
}

void AnalyticsRevenueAds::SetRevenueCache(AdFormat type, double rev) {
    if (engine::Application::HasContext())
        engine::Application::prefs().SetFloat(Key("revenueAd", type), static_cast<float>(rev));
}

std::string AnalyticsRevenueAds::GetTimeLogin(AdFormat type) {
    const std::string now = engine::Clock::FormatLocal(Now());
    if (!engine::Application::HasContext())
        return now;
    // The first reading is kept: the day rule counts from the first impression's day.
    auto& prefs = engine::Application::prefs();
    const std::string key = Key("time_login_check_rev", type);
    if (!prefs.HasKey(key))
        prefs.SetString(key, now);
    return prefs.GetString(key, now);
}

void AnalyticsRevenueAds::SetTimeLogin(AdFormat type, const std::string& time) {
    if (engine::Application::HasContext())
        engine::Application::prefs().SetString(Key("time_login_check_rev", type), time);
}

bool AnalyticsRevenueAds::CheckConditionDay(const std::string& stringTimeCheck, int maxDays) {
    if (stringTimeCheck.empty())
        return false;
    const auto when = engine::Clock::ParseLocal(stringTimeCheck);
    // Unreadable text counts as due, so the batch goes out and SendEventThreshold replaces the
    // text with a fresh time.
    if (!when)
        return true;
    // Midnight of the stored day, in local time.
    const std::time_t t = std::chrono::system_clock::to_time_t(*when);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return true;
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    // Daylight saving may differ between midnight and the stored hour, so mktime is left to work
    // it out.
    local.tm_isdst = -1;
    const std::time_t midnight = std::mktime(&local);
    if (midnight == static_cast<std::time_t>(-1))
        return true;
    // Counting from midnight makes this a calendar rule. With maxDays 1, a time stored at 23:00 is
    // due at 00:30 the next day: 24.5 hours since midnight is about 1.02 days, though only 1.5
    // hours have passed.
    const double days =
        std::chrono::duration<double>(Now() - std::chrono::system_clock::from_time_t(midnight)).count() /
        86400.0;
    return days >= static_cast<double>(maxDays);
}

void AnalyticsRevenueAds::SetAdPlatform(std::string name) {
    S().adPlatform = std::move(name);
}

const std::vector<AnalyticsRevenueAds::Sent>& AnalyticsRevenueAds::Recent() {
    return S().sent;
}

void AnalyticsRevenueAds::ClearRecent() {
    S().sent.clear();
}

} // namespace VantorTeam::Sdk::Services::Ads
