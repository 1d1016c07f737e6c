/*
 * Drives app-open adverts by hand: a load leaves a completion in FakeMobileAds, and Succeed or
 * Fail settles the oldest one. Failures move on through the three configured units, while a closed
 * or unpresentable advert starts again at the first. Once the start-up advert has shown itself, a
 * later one waits for a return from the background.
 */
#include <gtest/gtest.h>

#include "tests/services/ads/AdFixture.h"

namespace ads_test {
namespace {

class AppOpen : public AdFixture {
protected:
    AppOpenAdManager& open = AppOpenAdManager::Instance();
};

TEST_F(AppOpen, UnitsFallBackInOrderThenStopUntilAClose) {
    open.LoadAd();
    mobileAds->Fail();
    mobileAds->Fail();
    mobileAds->Fail();
    EXPECT_EQ(mobileAds->Units(), (std::vector<std::string>{"open-1", "open-2", "open-3"}));
    // Three failures have used up the three units, so an empty queue means the manager stopped
    // asking.
    EXPECT_TRUE(mobileAds->pending.empty()) << "a fourth unit is not tried";
    EXPECT_TRUE(mobileAds->requests[0].second) << "portrait";
    EXPECT_FALSE(open.IsAdAvailable());
}

TEST_F(AppOpen, TheFirstAdvertShowsAsSoonAsItLoadsAndAClosedOneStartsOverFromUnitOne) {
    open.LoadAd();
    mobileAds->Fail();
    auto first = mobileAds->Succeed(); // from unit 2
    EXPECT_EQ(first->shows, 1);
    first->events.presented();
    EXPECT_TRUE(open.isShowingAd);
    first->events.closed();
    EXPECT_FALSE(open.isShowingAd);
    EXPECT_FALSE(open.IsAdAvailable());
    // The third request is the reload triggered by the close; it goes to open-1 although open-2
    // had delivered.
    EXPECT_EQ(mobileAds->Units(), (std::vector<std::string>{"open-1", "open-2", "open-1"}));

    auto second = mobileAds->Succeed();
    EXPECT_EQ(second->shows, 0) << "later adverts wait for a return from the background";
    EXPECT_TRUE(open.IsAdAvailable());
}

TEST_F(AppOpen, AReturnFromTheGamesOwnAdvertShowsNothingTheNextReturnShows) {
    open.LoadAd();
    // The first advert shows on load, so it is closed at once; that requests the one this test is
    // about.
    mobileAds->Succeed()->events.closed(); // the start-up advert
    auto ad = mobileAds->Succeed();

    mediation->ready[FullScreenFormat::Rewarded] = true;
    ads().ShowAdsReward([](int) {}, "video_reward_offline", true);
    open.OnReturnFromBackground(); // back from the video
    EXPECT_EQ(ad->shows, 0);
    open.OnReturnFromBackground(); // a real trip to the background
    EXPECT_EQ(ad->shows, 1);

    ad->events.presented();
    open.OnReturnFromBackground(); // while it is on screen
    EXPECT_EQ(ad->shows, 1);
}

TEST_F(AppOpen, AFailedPresentationReloadsFromUnitOne) {
    open.LoadAd();
    mobileAds->Fail();
    auto ad = mobileAds->Succeed();
    ad->events.failedToPresent({1, "Internal", "gone"});
    EXPECT_FALSE(open.IsAdAvailable());
    EXPECT_EQ(mobileAds->Units().back(), "open-1");
}

TEST_F(AppOpen, ALoadStartedBeforeAReinstallIsDropped) {
    open.LoadAd();
    // Start replaces the fake, so this copy keeps the old one and its waiting completion alive.
    auto old = mobileAds;
    Start(Inter | Reward);
    old->Succeed();
    EXPECT_FALSE(open.IsAdAvailable());
}

} // namespace
} // namespace ads_test
