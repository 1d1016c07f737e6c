#pragma once

#include <memory>

#include "services/ads/sdk/AdBuildSettings.h"
#include "services/ads/sdk/AttributionSdk.h"
#include "services/ads/sdk/MediationSdk.h"
#include "services/ads/sdk/MobileAdsSdk.h"
#include "services/ads/sdk/Reachability.h"

namespace VantorTeam::Sdk::Services::Ads::Sdk {

// What the app hands the ad manager at start-up: the SDKs and their settings. A missing SDK
// means that advert source is absent (nothing loads), a missing reachability means offline.
struct AdPlatform {
    std::shared_ptr<IMediationSdk> mediation;
    std::shared_ptr<IMobileAdsSdk> mobileAds;
    std::shared_ptr<IAttributionSdk> attribution;
    std::shared_ptr<IReachability> reachability;
    AdBuildSettings settings;
};

} // namespace VantorTeam::Sdk::Services::Ads::Sdk
