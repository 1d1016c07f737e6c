/*
 * Drives the local ad network through the SDK interfaces the game uses and checks what the game
 * would hear back. Load and Show start the work, stepped frames move the clock, and callbacks
 * append to a shared log that the tests compare in order. The fixture's settings fix the timing:
 * half a second of load latency, three seconds for a rewarded advert and one for an app-open
 * advert. Failures are provoked by the fill rate, by forcing the network offline, by wrong unit
 * ids or by a scripted count.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/services/ads/local/LocalNetworkFixture.h"

namespace VantorTeam::Sdk::Services::Ads::Local::test {
namespace {

using Sdk::FullScreenFormat;
using Strings = std::vector<std::string>;

TEST_F(LocalNetworkTest, ALoadAnswersAfterItsLatencyAndNeverFromInsideTheCall) {
    platform.mediation->Load(FullScreenFormat::Rewarded, video);
    EXPECT_TRUE(log.empty());
    // Latency is 0.5 s: 24 frames bring the clock to 0.4 s, and the 12 frames of the next step
    // bring it to 0.6 s, past the answer.
    Seconds(0.4);
    EXPECT_TRUE(log.empty()) << "still loading";
    EXPECT_FALSE(platform.mediation->IsReady(FullScreenFormat::Rewarded, video));
    Seconds(0.2);
    EXPECT_EQ(log, Strings{"video.loaded"});
    EXPECT_TRUE(platform.mediation->IsReady(FullScreenFormat::Rewarded, video));
    // A second load of a ready unit changes nothing.
    platform.mediation->Load(FullScreenFormat::Rewarded, video);
    Seconds(1);
    EXPECT_EQ(log, Strings{"video.loaded"});
    EXPECT_EQ(network->counters().loaded, 1);
}

TEST_F(LocalNetworkTest, WhyALoadFails) {
    struct Case {
        const char* what;
        double fill;
        bool online;
        std::string unit;
        const char* expected;
    };
    // The unit id cases run online with a full fill rate, so the id is the only thing that can
    // fail them.
    const Case cases[] = {
        {"no fill", 0.0, true, video, "video.loadFailed:NoFill"},
        {"offline", 1.0, false, video, "video.loadFailed:NoNetwork"},
        {"a unit not of this game", 1.0, true, "ffffffffffffffff", "video.loadFailed:InvalidAdUnitId"},
        {"the interstitial's unit is not a rewarded one", 1.0, true, inter,
         "video.loadFailed:InvalidAdUnitId"},
        // Last: a filled unit ignores further loads until it is shown.
        {"fills", 1.0, true, video, "video.loaded"},
    };
    for (const auto& c : cases) {
        // All cases share one network, so both conditions are set anew each time; otherwise the
        // offline case would also fail those after it.
        network->tuning().fillRate = c.fill;
        network->ForceOnline(c.online);
        log.clear();
        platform.mediation->Load(FullScreenFormat::Rewarded, c.unit);
        Seconds(1);
        EXPECT_EQ(log, Strings{c.expected}) << c.what;
    }
}

TEST_F(LocalNetworkTest, APartialFillRateFillsSomeLoadsAndReplaysWithTheSeed) {
    network->tuning().fillRate = 0.5;
    // Plays 40 loads and returns their outcomes as a string of L and F, which makes two whole runs
    // comparable with one check.
    auto run = [this] {
        std::string outcomes;
        for (int i = 0; i < 40; ++i) {
            log.clear();
            platform.mediation->Load(FullScreenFormat::Interstitial, inter);
            Seconds(1);
            outcomes += log == Strings{"inter.loaded"} ? 'L' : 'F';
            // A filled unit ignores further loads, so the advert has to be shown and closed before
            // the next round can load again. The events this causes are wiped by the clear at the
            // top of the loop.
            if (platform.mediation->IsReady(FullScreenFormat::Interstitial, inter)) {
                platform.mediation->Show(FullScreenFormat::Interstitial, inter, "p");
                network->CloseAdvert();
                Frames(1);
            }
        }
        return outcomes;
    };
    const std::string first = run();
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('F'), std::string::npos);
    // The fixture built its network with the same seed, so a new one starts the same sequence of
    // fills from the beginning. Online state, fill rate, platform and event handlers belonged to
    // the old network and must all be set up again.
    network = std::make_unique<LocalAdNetwork>(engine, TestSettings(), 7);
    network->ForceOnline(true);
    network->tuning().fillRate = 0.5;
    platform = network->Platform();
    Subscribe(FullScreenFormat::Interstitial, "inter");
    EXPECT_EQ(run(), first);
}

TEST_F(LocalNetworkTest, ScriptedFailuresHitTheirKindOnlyAndThenStop) {
    network->ScriptFailures(AdKind::Rewarded, 2);
    for (int i = 0; i < 3; ++i) {
        platform.mediation->Load(FullScreenFormat::Rewarded, video);
        platform.mediation->Load(FullScreenFormat::Interstitial, inter);
        Seconds(1);
    }
    // Six loads give four entries. The rewarded unit fails twice and fills in the third round,
    // while the interstitial fills in the first round and, being ready, stays silent in the other
    // two.
    EXPECT_EQ(
        log, (Strings{"video.loadFailed:NoFill", "inter.loaded", "video.loadFailed:NoFill", "video.loaded"}));
    EXPECT_EQ(network->counters().failedLoads, 2);
}

TEST_F(LocalNetworkTest, ARewardedAdvertWatchedToTheEndPausesPlayGrantsOnceAndResumes) {
    LoadReady(FullScreenFormat::Rewarded, video);
    // Gives the time scale a known value, so the check at the end proves that this value was put
    // back.
    engine::Time::SetTimeScale(1.0f);
    platform.mediation->Show(FullScreenFormat::Rewarded, video, "video_lobby_reward");
    // Time has already stopped when Show returns, before a single frame has run.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "play stops under the advert";
    EXPECT_FALSE(platform.mediation->IsReady(FullScreenFormat::Rewarded, video)) << "an advert is shown once";
    Frames(1);
    EXPECT_EQ(log, (Strings{"video.displayed", "video.revenue", "pause"}));
    ASSERT_TRUE(network->onScreen());
    EXPECT_EQ(network->onScreen()->placement, "video_lobby_reward");
    EXPECT_FALSE(network->onScreen()->closable) << "no close button while the countdown runs";

    // The countdown lasts 3 s, or 180 frames. With the one frame above this makes 175, just short
    // of the end; the next 12 frames go past it.
    Seconds(2.9);
    EXPECT_FALSE(network->onScreen()->closable);
    Seconds(0.2);
    EXPECT_TRUE(network->onScreen()->closable);
    EXPECT_EQ(log.back(), "video.reward");
    // Waiting on after the countdown shows that the advert stays up until it is closed and that
    // the reward is not granted a second time.
    Seconds(5);
    // Goes through the event system with the button's path, as a player's tap would, instead of
    // calling CloseAdvert.
    ASSERT_TRUE(events.Click(network->onScreen()->closeButtonPath));
    Frames(2);
    EXPECT_FALSE(network->onScreen());
    EXPECT_EQ(log, (Strings{"video.displayed", "video.revenue", "pause", "video.reward", "video.hidden",
                            "resume"}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(network->counters().rewards, 1);
    EXPECT_EQ(revenues, std::vector<double>{TestSettings().localNetwork.rewardedRevenue});
}

TEST_F(LocalNetworkTest, ARewardedAdvertLeftEarlyGrantsNothingAndAPausedGameStaysPaused) {
    LoadReady(FullScreenFormat::Rewarded, video);
    engine::Time::SetTimeScale(0.0f); // the game had paused itself (a popup)
    platform.mediation->Show(FullScreenFormat::Rewarded, video, "video_reward_revive");
    Seconds(1);
    EXPECT_FALSE(events.Click(network->onScreen()->closeButtonPath)) << "the close button is not there yet";
    // CloseAdvert works without the button, which lets the test leave after 1 s of the 3 s
    // countdown.
    EXPECT_TRUE(network->CloseAdvert());
    Seconds(5);
    EXPECT_EQ(log, (Strings{"video.displayed", "video.revenue", "pause", "video.hidden", "resume"}));
    EXPECT_EQ(network->counters().rewards, 0);
    // "resume" was logged, yet time stays stopped: closing puts back the scale found when the
    // advert opened and does not force it to 1.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(LocalNetworkTest, ShowingWithoutAnAdvertOrOverAnotherFailsToDisplay) {
    platform.mediation->Show(FullScreenFormat::Interstitial, inter, "end_game_win");
    EXPECT_FALSE(network->onScreen());
    Frames(1);
    EXPECT_EQ(log, Strings{"inter.displayFailed:AdNotReady"});

    LoadReady(FullScreenFormat::Interstitial, inter);
    LoadReady(FullScreenFormat::Rewarded, video);
    platform.mediation->Show(FullScreenFormat::Interstitial, inter, "end_game_win");
    // The interstitial is still up, so this Show is refused. Being refused does not use up the
    // rewarded advert, which can still be shown later.
    platform.mediation->Show(FullScreenFormat::Rewarded, video, "video_lobby_reward");
    Frames(1);
    EXPECT_EQ(network->onScreen()->kind, AdKind::Interstitial);
    EXPECT_EQ(log, (Strings{"inter.displayed", "inter.revenue", "pause", "video.displayFailed:AdShowing"}));
    EXPECT_TRUE(platform.mediation->IsReady(FullScreenFormat::Rewarded, video)) << "the refused one is kept";
}

TEST_F(LocalNetworkTest, TappingTheAdvertReportsAClick) {
    EXPECT_FALSE(network->ClickAdvert()) << "nothing on screen";
    LoadReady(FullScreenFormat::Interstitial, inter);
    platform.mediation->Show(FullScreenFormat::Interstitial, inter, "replay");
    EXPECT_TRUE(network->ClickAdvert());
    Frames(1);
    EXPECT_EQ(log.back(), "inter.clicked");
    EXPECT_EQ(network->counters().clicks, 1);
}

TEST_F(LocalNetworkTest, AppOpenAdvertsLoadByUnitShowOnceAndPayInMicros) {
    const auto units = TestSettings().ads.appOpenAdUnitIds;
    network->ScriptFailures(AdKind::AppOpen, 1);
    std::vector<std::shared_ptr<Sdk::IAppOpenAd>> loaded;
    Strings outcomes;
    // Loads one unit and steps a full second, longer than the latency, so the callback has run by
    // the time this returns and may refer to the test's locals.
    auto load = [&](const std::string& unit) {
        platform.mobileAds->LoadAppOpenAd(
            unit, Sdk::ScreenOrientation::Portrait, {},
            [&](std::shared_ptr<Sdk::IAppOpenAd> ad, std::optional<Sdk::ErrorInfo> e) {
                // The error is read only when no advert came, so a failed load must carry one.
                outcomes.push_back(ad ? "ad" : e->name);
                if (ad)
                    loaded.push_back(ad);
            });
        Seconds(1);
    };
    load(units[0]);
    load(units[1]);
    load("ca-app-pub-9999999999999999/9999999999");
    // The single scripted failure is used up by the first unit, the second fills, and the third is
    // not among the units in the settings.
    EXPECT_EQ(outcomes, (Strings{"NoFill", "ad", "InvalidAdUnitId"}));
    ASSERT_EQ(loaded.size(), 1u);

    auto& ad = *loaded[0];
    int64_t paid = -1;
    // The handlers are matched by position: closed, failed to present, presented, impression,
    // paid. Swapping two of the same signature would still compile and log the wrong names.
    ad.SetEvents({[&] { log.push_back("closed"); },
                  [&](const Sdk::ErrorInfo& e) { log.push_back("failedToPresent:" + e.name); },
                  [&] { log.push_back("presented"); }, [&] { log.push_back("impression"); },
                  [&](const Sdk::AdValue& v) { paid = v.valueMicros; }});
    log.clear();
    ad.Show();
    Seconds(1.1);
    EXPECT_TRUE(network->onScreen()->closable);
    network->CloseAdvert();
    // The same object is shown again after it was closed; an app-open advert works once, so this
    // ends in AdAlreadyUsed.
    ad.Show();
    Frames(2);
    EXPECT_EQ(log, (Strings{"presented", "impression", "pause", "closed", "resume",
                            "failedToPresent:AdAlreadyUsed"}));
    // Micros are millionths: 0.008 × 1,000,000 = 8000. The starting value of -1 would show that
    // the paid handler never ran.
    EXPECT_EQ(paid, 8000) << "0.008 dollars";
}

TEST_F(LocalNetworkTest, TheBannerShowsOnceLoadedPaysPerImpressionAndTheMRecToggles) {
    const std::string unit = TestSettings().ads.bannerAdUnitId;
    int paid = 0;
    Sdk::BannerEvents e;
    e.loaded = [&](auto&, auto&) { log.push_back("banner.loaded"); };
    e.revenuePaid = [&](auto&, auto&) { ++paid; };
    platform.mediation->SetBannerEvents(e);
    platform.mediation->CreateBanner(unit, Sdk::AdViewPosition::BottomCenter);
    // The request to show is remembered, so the banner appears by itself once loaded, without a
    // second call.
    platform.mediation->ShowBanner(unit);
    EXPECT_FALSE(network->bannerVisible()) << "nothing to draw before it loads";
    Seconds(1);
    EXPECT_TRUE(network->bannerVisible());
    EXPECT_EQ(paid, 1);
    Seconds(30);
    EXPECT_EQ(paid, 2) << "a refresh is a new impression";
    platform.mediation->HideBanner(unit);
    // Longer than the 30 s that brought the second payment, so a refresh that still paid while
    // hidden would be counted.
    Seconds(31);
    EXPECT_FALSE(network->bannerVisible());
    EXPECT_EQ(paid, 2) << "a hidden banner earns nothing";
    EXPECT_TRUE(network->ClickAdvert() == false);

    platform.mediation->CreateMRec("", Sdk::AdViewPosition::BottomCenter);
    EXPECT_FALSE(network->mrecVisible());
    platform.mediation->ShowMRec("");
    // Visible straight after the call with no frame stepped, unlike the banner, which waits for
    // its load.
    EXPECT_TRUE(network->mrecVisible());
    platform.mediation->HideMRec("");
    EXPECT_FALSE(network->mrecVisible());
}

TEST_F(LocalNetworkTest, AFailedBannerTriesAgainLater) {
    const std::string unit = TestSettings().ads.bannerAdUnitId;
    Sdk::BannerEvents e;
    e.loadFailed = [&](auto&, const Sdk::ErrorInfo& error) { log.push_back("failed:" + error.name); };
    e.loaded = [&](auto&, auto&) { log.push_back("loaded"); };
    platform.mediation->SetBannerEvents(e);
    network->ScriptFailures(AdKind::Banner, 1);
    platform.mediation->CreateBanner(unit, Sdk::AdViewPosition::BottomCenter);
    platform.mediation->ShowBanner(unit);
    // Nothing here asks for the banner again: the network retries by itself within these 31 s, and
    // the earlier ShowBanner still holds after the failure.
    Seconds(31);
    EXPECT_EQ(log, (Strings{"failed:NoFill", "loaded"}));
    EXPECT_TRUE(network->bannerVisible());
}

TEST_F(LocalNetworkTest, AttributionEventsAreKeptAndTheSdksOutliveTheNetworkHarmlessly) {
    platform.attribution->SendEvent("event_video_reward_clicked", {{"clicked_video", "clicked_video"}});
    ASSERT_EQ(network->attributionEvents().size(), 1u);
    EXPECT_EQ(network->attributionEvents()[0].values.at("clicked_video"), "clicked_video");
    EXPECT_FALSE(platform.attribution->AttributionId().empty());
    EXPECT_TRUE(platform.reachability->IsReachable());

    LoadReady(FullScreenFormat::Rewarded, video);
    platform.mediation->Show(FullScreenFormat::Rewarded, video, "p");
    // The platform still holds its SDK objects after this. Calls on them must then do nothing, and
    // the queries must answer false.
    network.reset(); // the app shuts down with the advert up
    Frames(1);
    platform.mediation->Load(FullScreenFormat::Interstitial, inter);
    platform.mediation->Show(FullScreenFormat::Interstitial, inter, "p");
    platform.attribution->SendEvent("late", {});
    EXPECT_FALSE(platform.mediation->IsReady(FullScreenFormat::Interstitial, inter));
    EXPECT_FALSE(platform.reachability->IsReachable());
}

} // namespace
} // namespace VantorTeam::Sdk::Services::Ads::Local::test
