#pragma once

#include <string>
#include <vector>

namespace VantorTeam::Sdk::Services::Ads {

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

// The hand-off to the ad revenue reporter. The reporter itself comes later; until then every
// impression handed over is kept (bounded, newest last) so it can be checked.
class AnalyticsRevenueAds {
public:
    struct Sent {
        ImpressionData data;
        AdFormat format;
    };
    static void SendEvent(const ImpressionData& data, AdFormat format);
    static const std::vector<Sent>& Recent();
    static void ClearRecent();
};

} // namespace VantorTeam::Sdk::Services::Ads
