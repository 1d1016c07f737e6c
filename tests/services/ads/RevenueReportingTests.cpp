/*
 * Checks how paid impressions become analytics events. Each impression is queued at once and also
 * added to a running total per format in the preference store. When that total reaches the limit
 * or enough calendar days have passed, a second event carries the total and the count starts over.
 * The tests freeze and move the application clock, then read the events back from the queue, so
 * results do not depend on the real date.
 */
#include <gtest/gtest.h>

#include "services/ads/AnalyticsRevenueAds.h"
#include "tests/services/analytics/AnalyticsWorld.h"

namespace {

using namespace VantorTeam::Sdk::Services::Ads;
using nlohmann::json;

// Fixes everything but the revenue and the format text. That text is only reported; the enum
// passed to SendEvent is what selects the running total.
ImpressionData Impression(double revenue, const char* format = "interstitial") {
    return {"VN", "LocalNet", "3f1c9a7b2e4d6085", "end_game_win", revenue, format};
}

// The revenue reporter on a real preference store, its events read back from the queue; the
// wall clock starts frozen at 10:00 on a known day.
class RevenueTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the application context in world exists before its
    // clock is set.
    void SetUp() override {
        engine::Application::clock().SetFixed(*engine::Clock::ParseLocal("2027-03-10T10:00:00"));
        AnalyticsRevenueAds::SetAdPlatform("local");
    }
    // The revenue events queued since the last call: {event name, value}.
    std::vector<std::pair<std::string, double>> Reported() {
        std::vector<std::pair<std::string, double>> out;
        const auto all = world.Queued(dir);
        // The queue keeps its old entries, so seen marks how far earlier calls have read. Every
        // new event must have a numeric "value", or get<double> throws.
        for (size_t i = seen; i < all.size(); ++i)
            out.emplace_back(all[i]["name"], all[i]["params"]["value"].get<double>());
        seen = all.size();
        return out;
    }
    void Advance(std::chrono::minutes by) { engine::Application::clock().Advance(by); }

    // Declared before world, which is built from it; destruction runs in reverse, so the directory
    // outlives its user.
    TempDir dir;
    AnalyticsWorld world{dir};
    size_t seen = 0;
};

using Events = std::vector<std::pair<std::string, double>>;

TEST_F(RevenueTest, EachImpressionIsReportedAtOnceWithItsEightParametersInOrder) {
    AnalyticsRevenueAds::SendEvent(Impression(0.002), AdFormat::interstitial);
    // The ordered variant keeps the keys as they were written. Plain nlohmann::json sorts them by
    // name, which would hide the order being tested.
    const auto queued = world.Queued<nlohmann::ordered_json>(dir);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]["name"], "ad_impression_vantor");
    const auto& p = queued[0]["params"];
    std::vector<std::string> names;
    for (const auto& [k, v] : p.items())
        names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "currency",
                                               "value", "placement", "country_code", "ad_format"}));
    EXPECT_EQ(p["ad_platform"], "local");
    EXPECT_EQ(p["ad_source"], "LocalNet");
    EXPECT_EQ(p["currency"], "USD");
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.002);
    EXPECT_EQ(p["country_code"], "VN");
    EXPECT_EQ(p["ad_format"], "interstitial");
    // The default of -1 separates a missing key from a stored total of zero.
    EXPECT_FLOAT_EQ(engine::Application::prefs().GetFloat("revenueAdinterstitial", -1), 0.002f);
}

// With the defaults (1 day, 1 dollar): the batch goes out on the first impression of a later
// calendar day, or once the total reaches a dollar, with the total; then the cache starts over.
TEST_F(RevenueTest, TheBatchGoesOutAtTheThresholdOrOnTheNextCalendarDay) {
    AnalyticsRevenueAds::SendEvent(Impression(0.002), AdFormat::interstitial);
    Advance(std::chrono::minutes(13 * 60)); // 23:00 the same day
    AnalyticsRevenueAds::SendEvent(Impression(0.002), AdFormat::interstitial);
    EXPECT_EQ(Reported(), (Events{{"ad_impression_vantor", 0.002}, {"ad_impression_vantor", 0.002}}));

    // Only 14.5 hours after the first impression, but the date has changed, and that is what
    // counts.
    Advance(std::chrono::minutes(90)); // 00:30 the next day: less than 24 hours since the first
    AnalyticsRevenueAds::SendEvent(Impression(0.002), AdFormat::interstitial);
    const auto next = Reported();
    // The impression's own event comes first and the batch second. The total includes the
    // impression that triggered it: 3 x 0.002 = 0.006.
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[1].first, "ad_impression_threshold");
    EXPECT_NEAR(next[1].second, 0.006, 1e-7); // accumulated at float precision
    EXPECT_EQ(engine::Application::prefs().GetFloat("revenueAdinterstitial", -1), 0.0f);
    // The stored time becomes that of the batch, so the next day count starts from here.
    EXPECT_EQ(engine::Application::prefs().GetString("time_login_check_rev" + std::string("interstitial")),
              "2027-03-11T00:30:00");

    // Still the same day, so only the amount can trigger: 0.6 stays below the limit, and 0.6 + 0.4
    // reaches it. Equality is enough.
    AnalyticsRevenueAds::SendEvent(Impression(0.6), AdFormat::interstitial);
    AnalyticsRevenueAds::SendEvent(Impression(0.4), AdFormat::interstitial);
    const auto atThreshold = Reported();
    ASSERT_EQ(atThreshold.size(), 3u);
    EXPECT_EQ(atThreshold[2].first, "ad_impression_threshold");
    EXPECT_NEAR(atThreshold[2].second, 1.0, 1e-6);
}

TEST_F(RevenueTest, FormatsAccumulateApartAndSurviveARestart) {
    AnalyticsRevenueAds::SendEvent(Impression(0.5), AdFormat::interstitial);
    AnalyticsRevenueAds::SendEvent(Impression(0.02, "video_reward"), AdFormat::video_rewarded);
    AnalyticsRevenueAds::SendEvent(Impression(0.0006, "banner"), AdFormat::banner);
    AnalyticsRevenueAds::SendEvent(Impression(0.6, "banner"), AdFormat::banner);
    auto& prefs = engine::Application::prefs();
    // The three totals add up to more than a dollar (0.5 + 0.02 + 0.6006), yet none was reset, so
    // the limit applies to each format by itself.
    EXPECT_FLOAT_EQ(prefs.GetFloat("revenueAdinterstitial"), 0.5f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("revenueAdvideo_rewarded"), 0.02f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("revenueAdbanner"), 0.6006f);
    // Called for its side effect: it moves seen past the four impressions, so that only events
    // after the restart are counted below.
    Reported();

    // The store is reopened as a restart would: the interstitial total carries on.
    world.app.reset();
    // Opens the same prefs.db again after the old context was released, so the earlier 0.5 can
    // only come from the stored file.
    world.app = std::make_unique<engine::ApplicationContext>(
        engine::Prefs::Open(dir.path() / "prefs.db"), engine::AppPaths{dir.path(), dir.path(), dir.path()});
    // The new context needs its clock frozen too. An hour later on the same day rules out the day
    // rule, leaving 0.5 + 0.5 = 1.0 as the only trigger.
    engine::Application::clock().SetFixed(*engine::Clock::ParseLocal("2027-03-10T11:00:00"));
    AnalyticsRevenueAds::SendEvent(Impression(0.5), AdFormat::interstitial);
    const auto after = Reported();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].first, "ad_impression_threshold");
    EXPECT_NEAR(after[1].second, 1.0, 1e-6);
}

TEST(RevenueDays, TheDayTestCountsWholeDaysFromMidnightOfTheStoredDay) {
    TempDir dir;
    AnalyticsWorld world(dir);
    engine::Application::clock().SetFixed(*engine::Clock::ParseLocal("2027-03-12T08:00:00"));
    struct Case {
        const char* stored;
        int maxDays;
        bool due;
    };
    // The clock reads 08:00 on the 12th. A stored 23:59:59 on the 11th is about eight hours old,
    // but from that day's midnight it is 32 hours, one whole day, so a limit of 1 is due. Stored
    // just after midnight on the 11th, it is still one day and a limit of 2 is not due. Text that
    // is no date counts as due.
    const Case cases[] = {
        {"", 1, false},
        {"not a date", 1, true},
        {"2027-03-12T07:59:00", 0, true},
        {"2027-03-12T07:59:00", 1, false},
        {"2027-03-11T23:59:59", 1, true},
        {"2027-03-11T00:00:01", 2, false},
        {"2027-03-10T23:00:00", 2, true},
        {"2027-03-13T00:00:00", 1, false}, // a stored time ahead of the clock
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnalyticsRevenueAds::CheckConditionDay(c.stored, c.maxDays), c.due)
            << c.stored << " " << c.maxDays;
}

// Remote values steer the rule: a day count of 0 makes every impression a batch of its own.
TEST(RevenueRemote, ADayCountOfZeroSendsABatchWithEveryImpression) {
    TempDir dir;
    // The server is declared before the world that fetches from it, so its address is known in
    // time and it is destroyed last.
    LoopbackServer config([](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"config_max_day_send_revenue": 0})", "application/json");
    });
    AnalyticsWorld world(dir, WorldOptions{config.Url("/v1/config")});
    ASSERT_TRUE(world.StartServices());
    world.Tick(2);
    // Reading 0 and not the default of 1 proves that the remote value has arrived; without it the
    // loop below would test the ordinary one-day rule.
    ASSERT_EQ(VantorRemoteConfig::GetIntConfig("config_max_day_send_revenue", 1), 0);
    // No time passes and 0.006 in all is far below a dollar, so the batches can come only from the
    // day count. Even the first impression sends one.
    for (int i = 0; i < 3; ++i)
        AnalyticsRevenueAds::SendEvent(Impression(0.002), AdFormat::interstitial);
    std::vector<std::string> names;
    // Keeps the ad events only, so that anything else the running services queue does not enter
    // the comparison.
    for (const auto& n : world.QueuedNames(dir))
        if (n.starts_with("ad_"))
            names.push_back(n);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_impression_vantor", "ad_impression_threshold",
                                               "ad_impression_vantor", "ad_impression_threshold",
                                               "ad_impression_vantor", "ad_impression_threshold"}));
}

} // namespace
