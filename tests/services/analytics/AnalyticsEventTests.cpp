/*
 * Checks which analytics calls end up as records in the event queue, and in what form. The tests
 * build a world over a temporary directory, raise events before or after the services are up, and
 * read the queue back as JSON. Events count only once start-up has finished; earlier ones are
 * dropped. Preferences and queue live in that directory, so a second world over it acts as a
 * restarted game.
 */
#include <gtest/gtest.h>

#include "services/analytics/Analytics.h"
#include "tests/services/analytics/AnalyticsWorld.h"

namespace {

using Names = std::vector<std::string>;

TEST(AnalyticsEvents, EveryOperationSendsItsNameAndParametersAsWritten) {
    TempDir dir;
    AnalyticsWorld world(dir);
    ASSERT_TRUE(world.StartServices());
    Analytics::LogEndGameWin(5);
    Analytics::LogEndGameLose(120);
    Analytics::LogEndGameWin(7);
    Analytics::LogEndGameLose(1234);
    Analytics::LogTapToPlay();
    Analytics::LogEventWatchVideo("video_lobby_reward");
    Analytics::LogEventByName("Monetize_no_reward");

    const auto queued = world.Queued(dir);
    Names names;
    // The queue also holds the user properties sent at start-up; those have no name and are
    // skipped.
    for (const auto& r : queued)
        if (r.contains("name"))
            names.push_back(r["name"]);
    // Level numbers are padded to at least three digits and never cut: 5 becomes 005, 120 stays,
    // and 1234 keeps all four.
    EXPECT_EQ(names, (Names{"level_win_005", "level_lose_120", "level_win_007", "level_lose_1234",
                            "tap_to_play", "event_watch_video", "Monetize_no_reward"}));
    for (const auto& r : queued) {
        if (r.value("name", "") == "event_watch_video") {
            EXPECT_EQ(r["params"], (nlohmann::json{{"watch_video", "video_lobby_reward"}}));
        } else if (r.contains("name")) {
            EXPECT_TRUE(r["params"].empty()) << r.dump();
        }
    }
}

// Names and values from anywhere (a placement name, a network's name) stay valid JSON.
TEST(AnalyticsEvents, QuotesControlCharactersAndBrokenTextStayValidRecords) {
    TempDir dir;
    AnalyticsWorld world(dir);
    ASSERT_TRUE(world.StartServices());
    // The third text is valid two-byte UTF-8 and must survive unchanged; the bytes ff and fe in
    // the fourth can never occur in UTF-8.
    const std::string odd[] = {"say \"hi\"\\", "tab\there\n", "caf\xc3\xa9", "bad\xff\xfe"};
    for (const auto& text : odd)
        Analytics::LogEventWatchVideo(text);
    std::vector<std::string> values;
    for (const auto& r : world.Queued(dir))
        if (r.value("name", "") == "event_watch_video")
            values.push_back(r["params"]["watch_video"]);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], odd[0]);
    EXPECT_EQ(values[1], odd[1]);
    EXPECT_EQ(values[2], odd[2]);
    EXPECT_TRUE(values[3].starts_with("bad")); // the broken bytes are replaced
}

// Events raised before the services are up are dropped, not kept for later; the user
// properties follow the initialisation in their order.
TEST(AnalyticsEvents, NothingIsSentBeforeGameServiceIsUp) {
    TempDir dir;
    AnalyticsWorld world(dir);
    // Stored before start-up, because the current_level property is taken from here; its 42 is
    // checked below.
    engine::Application::prefs().SetString("DataLevel", R"({"level":42,"levelType":2})");
    Analytics::LogEndGameWin(1); // no game service at all
    GameService* gs = world.AddGameService();
    Analytics::LogEndGameLose(2); // the dependency check has not even started
    world.Tick();
    Analytics::LogTapToPlay(); // checking
    EXPECT_TRUE(Analytics::RecentEvents().empty());
    ASSERT_TRUE(WaitFor([&] {
        world.Tick();
        return gs->ServicesInitialized;
    }));
    Analytics::LogEndGameWin(3);

    // None of the three early events appears, and the properties come ahead of the first event
    // that was accepted.
    EXPECT_EQ(world.QueuedNames(dir), (Names{"property:last_login", "property:app_version",
                                             "property:current_level", "level_win_003"}));
    const auto queued = world.Queued(dir);
    EXPECT_EQ(queued[1]["value"], "200019");
    EXPECT_EQ(queued[2]["value"], "42");
    const int day = std::stoi(queued[0]["value"].get<std::string>());
    EXPECT_GE(day, 1);
    // The value is a day of the year, and 366 allows for leap years, so the test holds on whatever
    // date it runs.
    EXPECT_LE(day, 366);
}

TEST(AnalyticsEvents, WithoutAUsableQueueTheServicesStayDownAndEventsAreDropped) {
    TempDir dir;
    AnalyticsWorld world(dir);
    // A service without a queue takes the place of the working one, which drives start-up into the
    // error state.
    AnalyticsService broken(nullptr);
    AnalyticsService::Install(&broken);
    GameService* gs = world.AddGameService();
    ASSERT_TRUE(WaitFor([&] {
        world.Tick();
        return gs->servicesReady() == VerifyServices::Error;
    }));
    // Further frames show that the error is final and that the services do not come up after all.
    world.Tick(2);
    EXPECT_FALSE(gs->ServicesInitialized);
    Analytics::LogTapToPlay();
    EXPECT_TRUE(Analytics::RecentEvents().empty());
    // With the services down, the caller's own default of 1 comes back.
    EXPECT_EQ(VantorRemoteConfig::GetIntConfig("config_max_day_send_revenue", 1), 1);
    // The broken service is a local of this test, so the working one is installed again before it
    // goes out of scope.
    AnalyticsService::Install(world.service.get());
}

TEST(AnalyticsEvents, FirstJoystickUseIsSentOncePerInstallation) {
    TempDir dir;
    {
        AnalyticsWorld world(dir);
        Analytics::LogFirstLogJoystick(); // too early: dropped, and the flag stays unset
        ASSERT_TRUE(world.StartServices());
        Analytics::LogFirstLogJoystick();
        Analytics::LogFirstLogJoystick();
        Names names = world.QueuedNames(dir);
        // Two calls after start-up give one record: the first sets a flag in the preferences,
        // under the event's own name, and the second finds it.
        EXPECT_EQ(std::count(names.begin(), names.end(), "first_use_joystik"), 1);
        EXPECT_EQ(engine::Application::prefs().GetInt("first_use_joystik", 0), 1);
    }
    // The first world is gone by now, and this one opens the same directory. A count of two below
    // would mean that the flag had not lasted.
    AnalyticsWorld again(dir);
    ASSERT_TRUE(again.StartServices());
    Analytics::LogFirstLogJoystick();
    Names names = again.QueuedNames(dir);
    EXPECT_EQ(std::count(names.begin(), names.end(), "first_use_joystik"), 1); // still the first run's
}

} // namespace
