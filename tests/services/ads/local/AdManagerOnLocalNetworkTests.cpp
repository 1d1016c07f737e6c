#include <gtest/gtest.h>

#include "services/ads/AdManager.h"
#include "tests/services/ads/local/LocalNetworkFixture.h"

namespace VantorTeam::Sdk::Services::Ads::Local::test {
namespace {

// The game's ad manager on the local network: a reward button's video is granted only when
// watched to the end.
TEST_F(LocalNetworkTest, ARewardButtonsVideoGrantsWhenWatchedAndNothingWhenLeftEarly) {
    AdManager& ads = AdManager::Instance();
    ads.Install(network->Platform());
    ads.Init();
    Seconds(2); // the SDK starts, then its first loads arrive
    int granted = 0;
    auto reward = [&granted](int amount) { granted += amount; };

    ASSERT_EQ(ads.ShowAdsRewardStatus(reward, "video_lobby_reward", true), RewardAdStatus::ShowVideoReward);
    ASSERT_TRUE(network->onScreen());
    EXPECT_EQ(network->onScreen()->kind, AdKind::Rewarded);
    Seconds(TestSettings().localNetwork.rewardedSeconds + 0.2);
    EXPECT_EQ(granted, 1);
    network->CloseAdvert();
    Seconds(2); // hidden, and the next video loads

    ASSERT_EQ(ads.ShowAdsRewardStatus(reward, "video_reward_revive", true), RewardAdStatus::ShowVideoReward);
    Seconds(1);
    network->CloseAdvert();
    Seconds(5);
    EXPECT_EQ(granted, 1) << "left before the end";
    EXPECT_FALSE(network->onScreen());

    network->ForceOnline(false);
    EXPECT_EQ(ads.ShowAdsRewardStatus(reward, "video_lobby_reward", true), RewardAdStatus::NoInternet);
    EXPECT_FALSE(network->onScreen());
}

} // namespace
} // namespace VantorTeam::Sdk::Services::Ads::Local::test
