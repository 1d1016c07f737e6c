/*
 * Rebuilds the ad manager on fresh fakes before each test and installs an empty set afterwards.
 * The manager is a singleton, so Start first clears listeners left by an earlier test, then
 * installs the fakes, chooses the formats and runs Init. The event and revenue logs are cleared
 * last, so a test reads only what it caused itself.
 */
#pragma once

#include <gtest/gtest.h>

#include "services/ads/AdManager.h"
#include "services/ads/AnalyticsRevenueAds.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/analytics/Analytics.h"
#include <optional>

#include "engine/core/Engine.h"
#include "tests/services/ads/FakeAdSdks.h"
#include "tests/services/analytics/ServicesUp.h"

namespace ads_test {

using namespace VantorTeam::Sdk::Services::Ads;

// The game's ad manager on scripted SDKs, initialised: the SDK has announced itself, so the
// formats in use are set up and their first loads asked for.
class AdFixture : public ::testing::Test {
protected:
    void SetUp() override { Start(Inter | Banner | Reward); }

    void Start(int formats) {
        mediation = std::make_shared<FakeMediationSdk>();
        attribution = std::make_shared<FakeAttribution>();
        reachability = std::make_shared<FakeReachability>();
        mobileAds = std::make_shared<FakeMobileAds>();
        ads().RegisterInterstitialListener(nullptr, nullptr, nullptr, nullptr);
        ads().Install({mediation, mobileAds, attribution, reachability, TestSettings()});
        // Must be set before Init: the fake SDK announces itself inside Initialize, so the formats
        // are read before Init returns.
        ads().mediation.TypeAdsUse = formats;
        ads().Init();
        // A test may call Start again for other formats; the services from the first call are then
        // kept.
        if (!services)
            services.emplace();
        Analytics::ClearRecentEvents();
        AnalyticsRevenueAds::ClearRecent();
    }
    void TearDown() override { ads().Install({}); }

    static AdManager& ads() { return AdManager::Instance(); }
    Sdk::FullScreenEvents& Events(FullScreenFormat f) { return mediation->events[f]; }

    std::shared_ptr<FakeMediationSdk> mediation;
    std::shared_ptr<FakeAttribution> attribution;
    std::shared_ptr<FakeReachability> reachability;
    std::shared_ptr<FakeMobileAds> mobileAds;
    engine::Engine engine;
    std::optional<ServicesUp> services;
};

} // namespace ads_test
