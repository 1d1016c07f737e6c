/*
 * Checks the layer between the ad manager and the mediation SDK: which formats are set up, when
 * failed or finished adverts are loaded again, and where clicks and revenue go. Tests fire the
 * stored SDK handlers and then read the effect from the fakes' records. Retry delays advance only
 * through ads().Update, so seconds are passed in and no test waits for real time.
 */
#include <gtest/gtest.h>

#include "tests/services/ads/AdFixture.h"

namespace ads_test {
namespace {

TEST_F(AdFixture, InitStartsTheSdkAndSetsUpTheFormatsInUse) {
    EXPECT_EQ(mediation->userId, "install-42");
    EXPECT_EQ(mediation->sdkKey, "key");
    EXPECT_EQ(mediation->LoadCount(FullScreenFormat::Interstitial), 1);
    EXPECT_EQ(mediation->LoadCount(FullScreenFormat::Rewarded), 1);
    EXPECT_EQ(mediation->LoadCount(FullScreenFormat::RewardedInterstitial), 0);
    EXPECT_EQ(mediation->calls, (std::vector<std::string>{"create banner banner-unit", "show banner"}));
    // Alpha 0 makes the banner background transparent; the fake starts at 1.
    EXPECT_EQ(mediation->bannerColor.a, 0);

    // The fresh fakes start with empty records, so the counts below belong to this Start alone.
    // Interstitial stays at 0 because its flag is left out.
    Start(Reward | Inter_Reward | MRec);
    EXPECT_EQ(mediation->LoadCount(FullScreenFormat::Interstitial), 0);
    EXPECT_EQ(mediation->LoadCount(FullScreenFormat::RewardedInterstitial), 1);
    // The medium rectangle is created but not shown, whereas the banner above is shown as part of
    // setup.
    EXPECT_EQ(mediation->calls, std::vector<std::string>{"create mrec"});
}

struct RetryFormat {
    const char* name;
    FullScreenFormat format;
};
class BackOff : public AdFixture, public ::testing::WithParamInterface<RetryFormat> {};

// Consecutive failures wait 2, 4, 8, 16, 32 and then 64 s of game time each; game time stands
// still while paused; one good load starts the sequence over.
TEST_P(BackOff, FailedLoadsRetryOnGameTime) {
    const FullScreenFormat f = GetParam().format;
    auto& ev = Events(f);
    // Returns only the loads caused by this one Update, so earlier loads, including the first one
    // from Init, do not matter.
    auto loadsAfter = [&](float seconds) {
        const int before = mediation->LoadCount(f);
        ads().Update(seconds);
        return mediation->LoadCount(f) - before;
    };
    // For a wait of 2, the updates pass 0, then 1.75, then 0.5 s: the total of 1.75 is too early
    // and 2.25 is past due, giving exactly one load. The next round fails that load and doubles
    // the wait. 64 is listed twice to show that the delay stops growing there.
    for (float wait : {2.f, 4.f, 8.f, 16.f, 32.f, 64.f, 64.f}) {
        ev.loadFailed("unit", {});
        EXPECT_EQ(loadsAfter(0), 0) << "paused";
        EXPECT_EQ(loadsAfter(wait - 0.25f), 0) << "early for " << wait;
        EXPECT_EQ(loadsAfter(0.5f), 1) << "due after " << wait;
    }
    // Without the reset the next wait would again be 64 s. With it the retry is due after 2 s: not
    // at 1.9, but at 1.9 + 0.2 = 2.1.
    ev.loaded("unit", {});
    ev.loadFailed("unit", {});
    EXPECT_EQ(loadsAfter(1.9f), 0);
    EXPECT_EQ(loadsAfter(0.2f), 1);
}
INSTANTIATE_TEST_SUITE_P(Formats, BackOff,
                         ::testing::Values(RetryFormat{"Interstitial", FullScreenFormat::Interstitial},
                                           RetryFormat{"Rewarded", FullScreenFormat::Rewarded}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdFixture, AnInterstitialClickResetsItsRetriesAndIsAttributed) {
    auto& ev = Events(FullScreenFormat::Interstitial);
    ev.loadFailed("inter-unit", {});
    ev.loadFailed("inter-unit", {});
    // Each failure adds one, with no retry needed in between; the click then sets the counter back
    // to 0 as a successful load would.
    EXPECT_EQ(ads().mediation.interstitialRetryAttempt, 2);
    ev.clicked("inter-unit", {});
    EXPECT_EQ(ads().mediation.interstitialRetryAttempt, 0);
    ev.displayed("inter-unit", {});
    Events(FullScreenFormat::Rewarded).clicked("reward-unit", {});

    using Sent = std::pair<std::string, std::map<std::string, std::string>>;
    // Compared in order of firing: the interstitial's click, its impression, then the video's
    // click. The failed loads before them send nothing to attribution.
    EXPECT_EQ(attribution->sent,
              (std::vector<Sent>{
                  {"event_interstitial_ad_clicked", {{"interstitial_ad_clicked", "interstitial_ad_clicked"}}},
                  {"event_interstitial_ad_impression",
                   {{"event_interstitial_ad_impression", "event_interstitial_ad_impression"}}},
                  {"event_video_reward_clicked", {{"clicked_video", "clicked_video"}}}}));
}

TEST_F(AdFixture, FailedDisplaysAndClosedAdvertsReloadAtOnce) {
    for (FullScreenFormat f : {FullScreenFormat::Interstitial, FullScreenFormat::Rewarded}) {
        const int before = mediation->LoadCount(f);
        Events(f).displayFailed("unit", {}, {});
        Events(f).hidden("unit", {});
        // One load for the failed display and one for the close, both without any Update in
        // between.
        EXPECT_EQ(mediation->LoadCount(f), before + 2);
    }
    // Nothing is left waiting on the back-off timer, so these reloads do not go through the retry
    // path.
    EXPECT_EQ(ads().mediation.pendingRetries(), 0);
}

TEST_F(AdFixture, PaidImpressionsAreHandedToTheRevenueReporter) {
    // The fields are the unit, the network, the placement and the revenue, as the assertions below
    // read them back.
    const Sdk::AdInfo info{"reward-unit", "LocalNetwork", "video_reward_revive", 0.0125};
    Events(FullScreenFormat::Rewarded).revenuePaid("reward-unit", info);
    Events(FullScreenFormat::Interstitial)
        .revenuePaid("inter-unit", {"inter-unit", "LocalNetwork", "replay", 0.01});
    mediation->bannerEvents.revenuePaid("banner-unit", {"banner-unit", "LocalNetwork", "", 0.001});

    const auto& sent = AnalyticsRevenueAds::Recent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].format, AdFormat::video_rewarded);
    // The text sent as the format is "video_reward", while the enum value is video_rewarded; the
    // two are checked separately because their spellings differ.
    EXPECT_EQ(sent[0].data.AdFormat, "video_reward");
    // Comes from the SDK configuration, as the advert's own info carries no country.
    EXPECT_EQ(sent[0].data.CountryCode, "FR");
    EXPECT_EQ(sent[0].data.NetworkName, "LocalNetwork");
    EXPECT_EQ(sent[0].data.AdUnitIdentifier, "reward-unit");
    EXPECT_EQ(sent[0].data.Placement, "video_reward_revive");
    EXPECT_DOUBLE_EQ(sent[0].data.Revenue, 0.0125);
    EXPECT_EQ(sent[1].format, AdFormat::interstitial);
    EXPECT_EQ(sent[1].data.AdFormat, "interstitial");
    EXPECT_EQ(sent[2].format, AdFormat::banner);
    EXPECT_EQ(sent[2].data.AdFormat, "banner");
}

TEST_F(AdFixture, BannerAndMediumRectangleToggle) {
    // Setup has already recorded creating and showing the banner; only the toggles should be
    // compared.
    mediation->calls.clear();
    auto& m = ads().mediation;
    m.ToggleBannerVisibility(); // starts from "not showing"
    m.ToggleBannerVisibility();
    m.ToggleMRecVisibility();
    m.ToggleMRecVisibility();
    EXPECT_EQ(mediation->calls,
              (std::vector<std::string>{"show banner", "hide banner", "show mrec", "hide mrec"}));
    EXPECT_FALSE(m.isBannerShowing);
    EXPECT_FALSE(m.isMRecShowing);
}

// Only the game's own interstitials and videos disarm the next app-open advert.
TEST_F(AdFixture, OwnFullScreenAdvertsDisarmTheAppOpenAdvert) {
    auto& open = AppOpenAdManager::Instance();
    mediation->ready[FullScreenFormat::Interstitial] = true;
    ads().mediation.ShowInterstitial("replay");
    EXPECT_FALSE(open.IsShowAds);

    // Armed again by hand, so that the next check cannot pass on the flag left behind by the
    // interstitial.
    open.IsShowAds = true;
    mediation->ready[FullScreenFormat::Rewarded] = true;
    ads().mediation.ShowRewardedAd("video_reward_online");
    EXPECT_FALSE(open.IsShowAds);

    open.IsShowAds = true;
    mediation->ready[FullScreenFormat::RewardedInterstitial] = true;
    ads().mediation.ShowRewardedInterstitialAd("video_reward_online");
    EXPECT_TRUE(open.IsShowAds);
    // Counts the rewarded interstitial as well, which proves that it was really shown and that the
    // flag stayed set for that reason alone.
    EXPECT_EQ(mediation->shows.size(), 3u);

    open.IsShowAds = true;
    // The first interstitial used up its readiness in Show, so this request finds nothing to
    // display.
    ads().mediation.ShowInterstitial("replay"); // nothing ready: nothing shown, flag kept
    EXPECT_TRUE(open.IsShowAds);
}

} // namespace
} // namespace ads_test
