#pragma once

#include <array>
#include <string>

namespace VantorTeam::Sdk::Services::Ads::Sdk {

// Account values of the ad SDKs. They come from the game's build settings file, never from code.
struct AdBuildSettings {
    std::string sdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    std::string rewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
    std::string mrecAdUnitId;
    std::array<std::string, 3> appOpenAdUnitIds;
    // The mediation platform's name as the revenue events report it ("ad_platform").
    std::string adPlatform = "local";
};

} // namespace VantorTeam::Sdk::Services::Ads::Sdk
