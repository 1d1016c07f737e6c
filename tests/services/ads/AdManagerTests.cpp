/*
 * Checks what the game gets back when it asks for an advert: the immediate answer, the misses
 * logged, the display on the scripted SDK and the callbacks that follow. A reward request answers
 * at once, but the reward itself comes only when a test raises rewardReceived. The manager keeps
 * one set of listeners, which a new request replaces unless a video is on screen. The fake raises
 * no display events itself, so each test plays the SDK's part in order.
 */
#include <gtest/gtest.h>

#include "tests/services/ads/AdFixture.h"

namespace ads_test {
namespace {

using Lines = std::vector<std::string>;

// One row of the table below: name becomes the test's suffix, formats to rewardInterReady set the
// scene, and status, events and shown are the expected outcome. Events and shown are compared
// whole, so order matters and an extra entry fails the test.
struct RewardCase {
    const char* name;
    int formats;
    bool online, videoReady, interReady, rewardInterReady;
    RewardAdStatus status;
    Lines events;
    std::vector<FullScreenFormat> shown;
};

class ShowAdsRewardOutcomes : public AdFixture, public ::testing::WithParamInterface<RewardCase> {};

// Every answer of a reward button, with the misses it logs and what it puts on screen.
TEST_P(ShowAdsRewardOutcomes, AnswerEventsAndDisplay) {
    const RewardCase& c = GetParam();
    // SetUp has already started with the default formats. This second Start replaces every fake,
    // so the readiness and reachability of the case have to be set after it.
    Start(c.formats);
    reachability->online = c.online;
    mediation->ready[FullScreenFormat::Rewarded] = c.videoReady;
    mediation->ready[FullScreenFormat::Interstitial] = c.interReady;
    mediation->ready[FullScreenFormat::RewardedInterstitial] = c.rewardInterReady;
    mediation->shows.clear();

    // The last argument turns on logging of the misses; the event lists in the table depend on it.
    EXPECT_EQ(ads().ShowAdsRewardStatus([](int) {}, "video_lobby_reward", true), c.status);
    EXPECT_EQ(Analytics::RecentEvents(), c.events);
    std::vector<FullScreenFormat> shown;
    for (auto& s : mediation->shows) {
        shown.push_back(std::get<0>(s));
        // The third element is the placement, which must reach the SDK unchanged whichever format
        // ends up being shown.
        EXPECT_EQ(std::get<2>(s), "video_lobby_reward");
    }
    EXPECT_EQ(shown, c.shown);
}

// The two sets differ only in Inter_Reward, and that flag decides which format is consulted when
// no video is ready.
const int kPlain = Inter | Banner | Reward;
const int kWithRewardInter = Inter | Banner | Reward | Inter_Reward;
// Being offline wins over readiness: the Offline row has a video and an interstitial ready, yet
// shows neither and logs a miss for both. InterstitialInstead traces the fallback: online, no
// video, so Monetize_no_reward is logged, then the ready interstitial is shown and the answer is
// ShowInterstitialReward. When that is missing too, two more misses follow, the last one for the
// pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowAdsRewardOutcomes,
    ::testing::Values(
        RewardCase{"Offline",
                   kPlain,
                   false,
                   true,
                   true,
                   false,
                   RewardAdStatus::NoInternet,
                   {"Monetize_reward_no_internet", "Monetize_interstitial_no_internet"},
                   {}},
        RewardCase{"Video",
                   kPlain,
                   true,
                   true,
                   true,
                   false,
                   RewardAdStatus::ShowVideoReward,
                   {},
                   {FullScreenFormat::Rewarded}},
        RewardCase{"InterstitialInstead",
                   kPlain,
                   true,
                   false,
                   true,
                   false,
                   RewardAdStatus::ShowInterstitialReward,
                   {"Monetize_no_reward"},
                   {FullScreenFormat::Interstitial}},
        RewardCase{"Nothing",
                   kPlain,
                   true,
                   false,
                   false,
                   false,
                   RewardAdStatus::NoVideoNoInterstitialReward,
                   {"Monetize_no_reward", "Monetize_no_interstitial", "Monetize_no_reward_no_interstitial"},
                   {}},
        // The rewarded-interstitial fallback answers as shown but puts nothing on screen.
        RewardCase{"RewardedInterstitialReady",
                   kWithRewardInter,
                   true,
                   false,
                   true,
                   true,
                   RewardAdStatus::ShowInterstitialReward,
                   {"Monetize_no_reward"},
                   {}},
        // With rewarded interstitials in use a ready plain interstitial is not the fallback.
        RewardCase{"RewardedInterstitialMissing",
                   kWithRewardInter,
                   true,
                   false,
                   true,
                   false,
                   RewardAdStatus::NoVideoNoInterstitialReward,
                   {"Monetize_no_reward", "Monetize_no_interstitial", "Monetize_no_reward_no_interstitial"},
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers both ways to miss, offline (0) and online with nothing ready (3). The false argument
// silences the log but leaves the answer as it is.
TEST_F(AdFixture, WithoutAutoLogTheMissesAreNotLogged) {
    reachability->online = false;
    EXPECT_EQ(ads().ShowAdsReward(nullptr, "video_reward_revive", false), 0);
    reachability->online = true;
    EXPECT_EQ(ads().ShowAdsReward(nullptr, "video_reward_revive", false), 3);
    EXPECT_TRUE(Analytics::RecentEvents().empty());
}

// Here the reachability pointer itself is null, unlike a fake that reports offline, and the
// request must give the same answer without asking it.
TEST_F(AdFixture, NoReachabilityInstalledCountsAsOffline) {
    ads().Install({mediation, mobileAds, attribution, nullptr, TestSettings()});
    EXPECT_EQ(ads().ShowAdsRewardStatus(nullptr, "video_reward_revive", true), RewardAdStatus::NoInternet);
}

TEST_F(AdFixture, TheRewardEventLogsTheWatchedVideoThenCallsBackWithOne) {
    mediation->ready[FullScreenFormat::Rewarded] = true;
    std::vector<int> got;
    Lines logAtReward;
    ASSERT_EQ(ads().ShowAdsRewardStatus(
                  [&](int x) {
                      got.push_back(x);
                      // The log is copied inside the callback because only that proves the order:
                      // a check after the event would pass even if the video were logged after the
                      // caller was paid.
                      logAtReward = Analytics::RecentEvents();
                  },
                  "video_x3_gold_end_game", true),
              RewardAdStatus::ShowVideoReward);
    EXPECT_TRUE(got.empty()) << "nothing is granted before the SDK says so";

    // Showing the video raises nothing by itself; this call stands for the SDK deciding that the
    // reward was earned.
    Events(FullScreenFormat::Rewarded).rewardReceived("reward-unit", {}, {});
    EXPECT_EQ(got, std::vector<int>{1});
    EXPECT_EQ(logAtReward, Lines{"event_watch_video:video_x3_gold_end_game"});
}

TEST_F(AdFixture, AVideoClosedEarlyGrantsNothingAndIsReloaded) {
    mediation->ready[FullScreenFormat::Rewarded] = true;
    int granted = 0;
    ads().ShowAdsReward([&](int) { ++granted; }, "video_reward_revive", true);
    // Counted after the request, so that the one extra load expected below can only come from the
    // close.
    const int loads = mediation->LoadCount(FullScreenFormat::Rewarded);
    // Hidden without a rewardReceived before it is how an early close looks to the manager.
    Events(FullScreenFormat::Rewarded).hidden("reward-unit", {});
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(Analytics::RecentEvents().empty());
    EXPECT_EQ(mediation->LoadCount(FullScreenFormat::Rewarded), loads + 1);
}

// A plain interstitial shown in place of a video raises no reward event, so the caller is never
// paid for it.
TEST_F(AdFixture, TheInterstitialFallbackGrantsNothing) {
    // No readiness is set for the rewarded format, which the fake treats as not ready, so the
    // request has to fall back.
    mediation->ready[FullScreenFormat::Interstitial] = true;
    int granted = 0;
    ASSERT_EQ(ads().ShowAdsRewardStatus([&](int) { ++granted; }, "video_reward_shop", true),
              RewardAdStatus::ShowInterstitialReward);
    auto& inter = Events(FullScreenFormat::Interstitial);
    inter.displayed("inter-unit", {});
    inter.hidden("inter-unit", {});
    EXPECT_EQ(granted, 0);
    // Tests the handler and not a call: the slot for interstitials is left empty, so there is
    // nothing an SDK could invoke.
    EXPECT_FALSE(inter.rewardReceived) << "interstitials raise no reward";
}

TEST_F(AdFixture, EachRequestReplacesThePreviousListeners) {
    mediation->ready[FullScreenFormat::Rewarded] = true;
    int first = 0, second = 0;
    ads().ShowAdsReward([&](int) { ++first; }, "video_lobby_reward", true);
    Events(FullScreenFormat::Rewarded).hidden("reward-unit", {}); // closed early
    // The fake clears readiness on each Show, so the second video has to be made ready again.
    mediation->ready[FullScreenFormat::Rewarded] = true;
    ads().ShowAdsReward([&](int) { ++second; }, "video_shop_skin", true);
    Events(FullScreenFormat::Rewarded).rewardReceived("reward-unit", {}, {});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    Events(FullScreenFormat::Rewarded).hidden("reward-unit", {});

    bool closed = false;
    // This request passes null for the reward listener, so it also drops the one counting in
    // second. The late reward raised below then finds no one to pay and the count stays at 1.
    ads().ShowInterstitial(
        "end_game_win", AdEnums::NO_AD, nullptr, [&] { closed = true; }, nullptr, nullptr);
    EXPECT_TRUE(closed) << "the no-advert id closes at once through the new listener";
    Events(FullScreenFormat::Rewarded).rewardReceived("reward-unit", {}, {});
    EXPECT_EQ(second, 1) << "the reward listener was replaced too";
}

// While a video plays, a second request (even with an interstitial ready to fall back on)
// shows nothing and leaves the video's listener alone: its reward reaches its own caller.
TEST_F(AdFixture, ASecondRequestWhileAVideoPlaysShowsNothingAndKeepsTheFirstsReward) {
    mediation->ready[FullScreenFormat::Rewarded] = true;
    int first = 0, second = 0;
    ads().ShowAdsReward([&](int) { ++first; }, "video_lobby_reward", true);
    // From here until hidden is raised the video counts as on screen.
    Events(FullScreenFormat::Rewarded).displayed("reward-unit", {});
    // Makes an interstitial available on purpose, so that the refusals below can only come from
    // the playing video and not from a lack of adverts.
    mediation->ready[FullScreenFormat::Interstitial] = true;
    Analytics::ClearRecentEvents();

    EXPECT_EQ(ads().ShowAdsRewardStatus([&](int) { ++second; }, "video_shop_skin", true),
              RewardAdStatus::NoVideoNoInterstitialReward);
    // The direct route is refused as well. Its reward callback shares the counter with the request
    // above, so second staying at 0 shows that neither of them took over the video's reward.
    EXPECT_FALSE(ads().ShowInterstitial("end_game_win", AdEnums::INTERSTITIAL, nullptr, nullptr, nullptr,
                                        [&](int) { ++second; }));
    EXPECT_EQ(mediation->shows.size(), 1u);
    // The interstitial is logged as missing although one is ready: while a video plays, it counts
    // as unavailable. Only the reward request logs; the refused ShowInterstitial adds no line.
    EXPECT_EQ(Analytics::RecentEvents(),
              (Lines{"Monetize_no_reward", "Monetize_no_interstitial", "Monetize_no_reward_no_interstitial"}));

    Events(FullScreenFormat::Rewarded).rewardReceived("reward-unit", {}, {});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    Events(FullScreenFormat::Rewarded).hidden("reward-unit", {});
    // The interstitial is still ready because the refused requests never reached Show, which is
    // what uses an advert up.
    EXPECT_EQ(ads().ShowAdsRewardStatus([&](int) { ++second; }, "video_shop_skin", true),
              RewardAdStatus::ShowInterstitialReward)
        << "once the video is gone the fallback works again";
}

// The query has a side effect: when the advert is missing, asking for it also requests a load, one
// per call and only for the format asked about. A banner is answered with false.
TEST_F(AdFixture, IsInterstitialLoadedAsksForAMissingAdvert) {
    const int rewardLoads = mediation->LoadCount(FullScreenFormat::Rewarded);
    const int interLoads = mediation->LoadCount(FullScreenFormat::Interstitial);
    EXPECT_FALSE(ads().IsInterstitialLoaded(AdEnums::VIDEO_REWARD));
    EXPECT_FALSE(ads().IsInterstitialLoaded(AdEnums::INTERSTITIAL));
    EXPECT_EQ(mediation->LoadCount(FullScreenFormat::Rewarded), rewardLoads + 1);
    EXPECT_EQ(mediation->LoadCount(FullScreenFormat::Interstitial), interLoads + 1);
    EXPECT_FALSE(ads().IsInterstitialLoaded(AdEnums::BANNER));

    mediation->ready[FullScreenFormat::Interstitial] = true;
    EXPECT_TRUE(ads().IsInterstitialLoaded(AdEnums::INTERSTITIAL));
}

TEST_F(AdFixture, InterstitialRequestsShowOnlyWhatIsLoaded) {
    // The manager outlives single tests, so its list of requested placements is emptied before it
    // is compared.
    ads().interstitials.clear();
    EXPECT_FALSE(ads().ShowInterstitial("end_game_win", AdEnums::INTERSTITIAL));
    mediation->ready[FullScreenFormat::Interstitial] = true;
    EXPECT_TRUE(ads().ShowInterstitial("end_game_lose", AdEnums::INTERSTITIAL));
    mediation->ready[FullScreenFormat::RewardedInterstitial] = true;
    // Refused although the format is marked ready, and the placement is not recorded either.
    EXPECT_FALSE(ads().ShowInterstitial("replay", AdEnums::INTERSTITIAL_REWARD));

    ASSERT_EQ(mediation->shows.size(), 1u);
    EXPECT_EQ(std::get<2>(mediation->shows[0]), "end_game_lose");
    // The list holds requests and not displays: end_game_win is in it although nothing was loaded
    // and nothing was shown.
    EXPECT_EQ(ads().interstitials, (std::vector<std::string>{"end_game_win", "end_game_lose"}));
}

TEST_F(AdFixture, ABannerErrorIsSwallowed) {
    EXPECT_TRUE(ads().ShowBanner(1));
    // Makes the fake throw from ShowBanner. The manager has to catch it and answer false, since an
    // exception leaving the call would fail the test; hiding still works afterwards.
    mediation->bannerThrows = true;
    EXPECT_FALSE(ads().ShowBanner(1));
    EXPECT_TRUE(ads().HideBanner(1));
}

// Runs without the fixture, on a manager whose SDK pointers are all null. Init, requests and
// Update must each cope with that. ShowBanner still answers true, as only a thrown error turns it
// into false.
TEST(AdManagerWithoutSdk, EveryRequestFallsThroughSafely) {
    AdManager& ads = AdManager::Instance();
    ads.Install({});
    ads.Init();
    EXPECT_EQ(ads.ShowAdsRewardStatus([](int) {}, "video_reward_online", true), RewardAdStatus::NoInternet);
    EXPECT_FALSE(ads.ShowInterstitial("replay", AdEnums::INTERSTITIAL));
    EXPECT_TRUE(ads.ShowBanner(1));
    ads.Update(100);
}

} // namespace
} // namespace ads_test
