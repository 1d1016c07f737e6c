/*
 * Runs the game spine against scripted ad SDKs and checks when it asks for adverts and when it
 * shows them. The fakes are installed in the ad manager first, then the world starts and makes its
 * requests, and the tests answer these by hand with a failure, a success or a close. One test
 * covers the retry of a rewarded video across a pause, the other the app-open advert at start-up
 * and on return.
 */
#include <gtest/gtest.h>

#include "services/ads/AdManager.h"
#include "services/ads/AppOpenAdManager.h"
#include "tests/game/flow/SpineWorld.h"
#include "tests/services/ads/FakeAdSdks.h"

namespace {

using namespace VantorTeam::Sdk::Services::Ads;
using ads_test::FakeMediationSdk;
using ads_test::FakeMobileAds;
using ads_test::FullScreenFormat;

// The game spine with scripted ad SDKs installed before its scene starts.
class GameAdverts : public ::testing::Test {
protected:
    void SetUp() override {
        // This must come before the world is built, because the scene's start already asks for
        // adverts.
        AdManager::Instance().Install({mediation, mobileAds, nullptr, nullptr, ads_test::TestSettings()});
        world = std::make_unique<SpineWorld>(SpineWorld::Options{}, dir.path());
        world->Step();
    }
    void TearDown() override {
        // The world goes first, so the game does not outlive the SDKs it was started with.
        world.reset();
        AdManager::Instance().Install({});
    }

    std::shared_ptr<FakeMediationSdk> mediation = std::make_shared<FakeMediationSdk>();
    std::shared_ptr<FakeMobileAds> mobileAds = std::make_shared<FakeMobileAds>();
    TempDir dir;
    std::unique_ptr<SpineWorld> world;
};

TEST_F(GameAdverts, ARetryWaitsOnGameTimeAndStandsStillWhilePaused) {
    ASSERT_EQ(mediation->LoadCount(FullScreenFormat::Rewarded), 1) << "the game scene's start loads a video";
    mediation->events[FullScreenFormat::Rewarded].loadFailed("reward-unit", {});
    world->gm()->Pause();
    // Five seconds would outlast the retry's wait, which is over within 2.1 s once the game
    // resumes. The count staying at 1 shows that the wait follows game time.
    world->StepSeconds(5);
    EXPECT_EQ(mediation->LoadCount(FullScreenFormat::Rewarded), 1);
    world->gm()->Resume();
    world->StepSeconds(2.1);
    EXPECT_EQ(mediation->LoadCount(FullScreenFormat::Rewarded), 2);
}

TEST_F(GameAdverts, TheAppOpenAdvertShowsAtStartUpAndOnReturnFromTheBackground) {
    ASSERT_EQ(mobileAds->Units(), std::vector<std::string>{"open-1"});
    auto first = mobileAds->Succeed();
    EXPECT_EQ(first->shows, 1);
    // Closing the advert makes the game request another, which the next line lets succeed.
    first->events.closed();
    auto next = mobileAds->Succeed();

    world->engine().SendApplicationPause(true);
    // Leaving must not show the advert; it waits for the return.
    EXPECT_EQ(next->shows, 0);
    world->engine().SendApplicationPause(false);
    EXPECT_EQ(next->shows, 1);
}

} // namespace
