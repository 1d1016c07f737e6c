#pragma once

#include <string>
#include <vector>

namespace VantorTeam::Sdk::Services::Ads {

// Its value names form the preference keys ("revenueAdbanner").
enum class AdFormat { interstitial, video_rewarded, banner, app_open };

// One paid impression as the mediation SDK reported it.
struct ImpressionData {
    std::string CountryCode;
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0;
    std::string AdFormat;
};

// Reports ad revenue twice: each impression at once ("ad_impression_vantor"), and per ad format
// the revenue accumulated since the last batch ("ad_impression_threshold") once it reaches the
// remote minimum or the calendar has moved on by the remote number of days. The accumulation
// and the time of the last batch live in the preference store, so batches survive restarts.
// The events go to the analytics service directly, so revenue earned before the services are
// up is queued rather than lost. Main loop only.
class AnalyticsRevenueAds {
public:
    static void SendEvent(const ImpressionData& data, AdFormat type);
    static void SendEventRealtime(const ImpressionData& data, AdFormat type);
    static void SendEventThreshold(const ImpressionData& data, AdFormat type);

    static double GetRevenueCache(AdFormat type);
    static void SetRevenueCache(AdFormat type, double rev);
    // The stored time of the last batch; the current time when none is stored (and then kept).
    static std::string GetTimeLogin(AdFormat type);
    static void SetTimeLogin(AdFormat type, const std::string& time);
    // True when at least `maxDays` whole days have passed since the start of the stored day,
    // or when the text is not a date and time; false for an empty text.
    static bool CheckConditionDay(const std::string& stringTimeCheck, int maxDays);

    // The mediation platform's name, from the ad build settings.
    static void SetAdPlatform(std::string name);

    // Every impression handed over (bounded, newest last), for tests and the automation driver.
    struct Sent {
        ImpressionData data;
        AdFormat format;
    };
    static const std::vector<Sent>& Recent();
    static void ClearRecent();
};

const char* AdFormatName(AdFormat format);

} // namespace VantorTeam::Sdk::Services::Ads
