#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "services/ads/sdk/AdBuildSettings.h"
#include "services/analytics/AnalyticsSettings.h"

namespace VantorTeam::Sdk::Services::Ads::Local {

// How the desktop's stand-in ad network behaves: the odds that a load fills, how long it
// takes, how long each full-screen advert runs and what an impression earns (US dollars).
struct LocalNetworkSettings {
    double fillRate = 1.0;
    double latencySeconds = 0.5;
    double interstitialSeconds = 5.0;
    double rewardedSeconds = 10.0;
    double appOpenSeconds = 3.0;
    double interstitialRevenue = 0.012;
    double rewardedRevenue = 0.02;
    double bannerRevenue = 0.0006;
    double appOpenRevenue = 0.008;
};

// Where the cross-promotion panel asks for the maker's other games ("promotion" section).
struct PromotionSettings {
    std::string endpoint;    // base URL of the promotion endpoint; empty: nothing is fetched
    std::string packageName; // the promotion package identifier sent with the request
    double timeoutSeconds = 10;
};

// The game's own page in the store: its package id and the web page a desktop opens for it.
struct StoreSettings {
    std::string packageId;
    std::string pageUrl;
};

struct GameBuildSettings {
    Sdk::AdBuildSettings ads;
    // Forces the network check to answer "unreachable".
    bool offline = false;
    LocalNetworkSettings localNetwork;
    AnalyticsSettings analytics;
    PromotionSettings promotion;
    StoreSettings store;
};

// The game's build settings: the shipped file, then the members of the user's override file
// on top of it (a missing override is fine). A malformed file or value is reported in
// `errors` ("file: member: why") and leaves that value at its default: an ad unit that fails
// its check stays empty, so nothing loads from it.
GameBuildSettings LoadBuildSettings(const std::filesystem::path& shipped,
                                    const std::filesystem::path& userOverride,
                                    std::vector<std::string>& errors);

// Checks of the account values' forms.
bool IsSdkKey(const std::string& text);
bool IsMediationUnitId(const std::string& text);
bool IsAppOpenUnitId(const std::string& text);

} // namespace VantorTeam::Sdk::Services::Ads::Local
