/*
 * Checks remote values on their way from an HTTP answer to the typed lookups, including the cache,
 * failed fetches, throttling and the copy on disk. Fetching and activating are separate steps that
 * finish during ticks, and the static getters return the caller's default until set-up is done, so
 * the order of calls and ticks matters. Each test serves JSON from a local endpoint it can alter
 * midway and moves the application clock instead of waiting. Request counts tell a real fetch from
 * a cached answer, and log lines tell one kind of failure from another.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/services/analytics/AnalyticsWorld.h"

namespace {

// Besides ordinary values it holds text that only starts like a number, text that spells a float
// without being a usable one, and a number too large for int.
const char* kDocument = R"({"min_value_revenue": 0.5, "config_max_day_send_revenue": 3,
  "next_reward_end_game_user_lose_it": false, "title": "Plush", "broken_int": "12abc",
  "broken_float": "nan", "huge_int": 99999999999})";

// A config endpoint that answers with `body` and `status` (changeable mid-test).
struct ConfigEndpoint {
    std::string body = kDocument;
    int status = 200;
    // Declared last, so `body` and `status` exist before the handler can read them and outlive the
    // server. The handler holds `this`, so an endpoint must stay where it was created.
    LoopbackServer server{[this](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "application/json");
    }};
};

TEST(RemoteConfig, LookupsGiveTheCallersDefaultUntilSetUpAndForAbsentOrUnparsableValues) {
    TempDir dir;
    ConfigEndpoint endpoint;
    AnalyticsWorld world(dir, WorldOptions{endpoint.server.Url("/v1/config")});
    // Values are active (fetched last run), but the service has not accepted its defaults yet.
    world.remote->FetchAsync(std::chrono::hours(3), nullptr);
    ASSERT_TRUE(WaitFor([&] {
        world.Tick();
        return world.remote->Info().lastFetchStatus == RemoteConfigService::LastFetchStatus::Success;
    }));
    world.remote->ActivateAsync(nullptr);
    world.Tick();
    // Proves that the value is already active, so the defaults returned next can only come from
    // the missing set-up.
    ASSERT_EQ(world.remote->Value("title"), "Plush");
    EXPECT_EQ(VantorRemoteConfig::GetStringConfig("title", "none"), "none");
    EXPECT_EQ(VantorRemoteConfig::GetFloatConfig("min_value_revenue", 1.0f), 1.0f);

    VantorRemoteConfig::RemoteConfigServiceInit();
    EXPECT_FALSE(VantorRemoteConfig::InitSuccess()); // the defaults are accepted on the main loop
    world.Tick();
    ASSERT_TRUE(VantorRemoteConfig::InitSuccess());

    // Every key is read through all three getters. Where the remote value does not fit the type,
    // the wanted result equals the default.
    struct Case {
        const char* key;
        int intDefault;
        float floatDefault;
        bool boolDefault;
        int intWant;
        float floatWant;
        bool boolWant;
    };
    // Values are not bent to fit: 0.5 read as int gives the default 7 and not 0, "12abc" gives 7
    // and not 12, and false read as int gives 7. The huge number does not fit int and falls back
    // there, but is still a valid float.
    const Case cases[] = {
        {"config_max_day_send_revenue", 1, 1.0f, true, 3, 3.0f, true},
        {"min_value_revenue", 7, 1.0f, true, 7, 0.5f, true},
        {"next_reward_end_game_user_lose_it", 7, 2.0f, true, 7, 2.0f, false},
        {"absent", 7, 2.0f, true, 7, 2.0f, true},
        {"broken_int", 7, 2.0f, false, 7, 2.0f, false},
        {"broken_float", 7, 2.0f, false, 7, 2.0f, false},
        {"huge_int", 7, 2.0f, false, 7, 99999999999.0f, false},
        {"title", 7, 2.0f, true, 7, 2.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VantorRemoteConfig::GetIntConfig(c.key, c.intDefault), c.intWant) << c.key;
        EXPECT_EQ(VantorRemoteConfig::GetFloatConfig(c.key, c.floatDefault), c.floatWant) << c.key;
        EXPECT_EQ(VantorRemoteConfig::GetBoolConfig(c.key, c.boolDefault), c.boolWant) << c.key;
    }
    EXPECT_EQ(VantorRemoteConfig::GetStringConfig("title", "none"), "Plush");
    EXPECT_EQ(VantorRemoteConfig::GetStringConfig("absent", "none"), "none");

    // Set-up runs once: a second call hands no new defaults over and logs nothing.
    world.log.clear();
    VantorRemoteConfig::RemoteConfigServiceInit();
    world.Tick();
    EXPECT_FALSE(world.Logged("RemoteConfig configured and ready!"));
}

// The fetch as GameService starts it: fetched, activated, logged, kept for three hours.
TEST(RemoteConfig, FetchActivatesAndIsNotRepeatedWithinThreeHours) {
    TempDir dir;
    ConfigEndpoint endpoint;
    AnalyticsWorld world(dir, WorldOptions{endpoint.server.Url("/v1/config")});
    ASSERT_TRUE(world.StartServices());
    world.Tick(2); // activation completes on the next frame
    EXPECT_EQ(VantorRemoteConfig::GetIntConfig("config_max_day_send_revenue", 1), 3);
    for (const char* line : {"RemoteConfig configured and ready!", "Fetching data...", "Fetch completed successfully!",
                             "Remote data loaded and ready (last fetch time "})
        EXPECT_TRUE(world.Logged(line)) << line;
    // One request so far; the counts below build on this.
    EXPECT_EQ(endpoint.server.requests.load(), 1);

    auto fetchAgain = [&] {
        // Cleared so that the wait matches only lines from this call.
        world.log.clear();
        VantorRemoteConfig::FetchData();
        world.Tick(3);
        return WaitFor([&] {
            world.Tick();
            // The trailing space matters: "Fetching data..." does not contain "Fetch ", so the
            // wait ends at an outcome line and not at the start of the fetch.
            return world.Logged("Fetch ");
        });
    };
    // Changed before the early fetch, so a request sent too soon would show up as 9 instead of 3.
    endpoint.body = R"({"config_max_day_send_revenue": 9})";
    engine::Application::clock().Advance(std::chrono::hours(2));
    ASSERT_TRUE(fetchAgain());
    EXPECT_EQ(endpoint.server.requests.load(), 1); // the cached values answered
    EXPECT_EQ(VantorRemoteConfig::GetIntConfig("config_max_day_send_revenue", 1), 3);

    // Two hours plus one hour and a minute makes 3:01 since the first fetch. The cached answer in
    // between did not restart the three hours.
    engine::Application::clock().Advance(std::chrono::hours(1) + std::chrono::minutes(1));
    ASSERT_TRUE(fetchAgain());
    world.Tick(2);
    EXPECT_EQ(endpoint.server.requests.load(), 2);
    EXPECT_EQ(VantorRemoteConfig::GetIntConfig("config_max_day_send_revenue", 1), 9);
}

// Whatever goes wrong with a later fetch, the values activated earlier stay in force.
TEST(RemoteConfig, AFailedFetchLeavesTheEarlierValuesActive) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        const char* line;
    };
    // The oversized body is valid JSON, but its 8192 characters exceed the 4096-byte limit set by
    // AnalyticsWorld. Throttling is the one case with a reason line of its own.
    const Case cases[] = {
        {"server error", 500, "{}", "Fetch failed for unknown reason"},
        {"garbage", 200, "<html>not json", "Fetch failed for unknown reason"},
        {"not an object", 200, "[1, 2, 3]", "Fetch failed for unknown reason"},
        {"too large", 200, "{\"k\": \"" + std::string(8192, 'x') + "\"}", "Fetch failed for unknown reason"},
        {"throttled", 429, "{}", "Fetch throttled until "},
    };
    for (const Case& c : cases) {
        // A new folder, endpoint and world for each case, so no cached value or throttling reaches
        // the next one.
        TempDir dir;
        ConfigEndpoint endpoint;
        AnalyticsWorld world(dir, WorldOptions{endpoint.server.Url("/v1/config")});
        ASSERT_TRUE(world.StartServices()) << c.what;
        world.Tick(2);
        ASSERT_EQ(VantorRemoteConfig::GetStringConfig("title", ""), "Plush") << c.what;

        endpoint.status = c.status;
        endpoint.body = c.body;
        // Beyond the three hours, so the fetch has to ask the server instead of answering from the
        // cache.
        engine::Application::clock().Advance(std::chrono::hours(4));
        world.log.clear();
        VantorRemoteConfig::FetchData();
        ASSERT_TRUE(WaitFor([&] {
            world.Tick();
            // This line is common to all the failures; the specific reason is checked after the
            // wait.
            return world.Logged("Fetch encountered an error.");
        })) << c.what;
        EXPECT_TRUE(world.Logged(c.line)) << c.what;
        // Gives a wrongly started activation the frames it would need to replace the values.
        world.Tick(2);
        EXPECT_EQ(VantorRemoteConfig::GetStringConfig("title", ""), "Plush") << c.what;
        EXPECT_EQ(VantorRemoteConfig::GetIntConfig("config_max_day_send_revenue", 1), 3) << c.what;
    }
}

TEST(RemoteConfig, ThrottlingKeepsTheServiceFromAskingUntilItEnds) {
    TempDir dir;
    ConfigEndpoint endpoint;
    endpoint.status = 429;
    AnalyticsWorld world(dir, WorldOptions{endpoint.server.Url("/v1/config")});
    // Succeeds although the fetch is refused, because it waits for the fetch to end and not for a
    // good result.
    ASSERT_TRUE(world.StartServices());
    ASSERT_EQ(endpoint.server.requests.load(), 1);
    EXPECT_TRUE(world.Logged("Fetch throttled until "));
    VantorRemoteConfig::FetchData();
    world.Tick(3);
    // The second call ended without reaching the endpoint.
    EXPECT_EQ(endpoint.server.requests.load(), 1);
    endpoint.status = 200;
    // Sixteen minutes is enough for the throttling to have run out. The three-hour cache plays no
    // part, as no fetch has succeeded yet.
    engine::Application::clock().Advance(std::chrono::minutes(16));
    VantorRemoteConfig::FetchData();
    ASSERT_TRUE(WaitFor([&] {
        world.Tick();
        return VantorRemoteConfig::GetStringConfig("title", "") == "Plush";
    }));
}

// A restart without network answers with what was activated last time; a damaged copy on disk
// is no values at all rather than a crash.
TEST(RemoteConfig, ActivatedValuesSurviveARestartWithoutNetwork) {
    TempDir dir;
    {
        ConfigEndpoint endpoint;
        AnalyticsWorld world(dir, WorldOptions{endpoint.server.Url("/v1/config")});
        ASSERT_TRUE(world.StartServices());
        world.Tick(2);
    }
    {
        // The second argument turns fetching off, so values can come only from the folder the
        // first world left.
        AnalyticsWorld world(dir, WorldOptions{"http://127.0.0.1:9/v1/config", false});
        EXPECT_EQ(VantorRemoteConfig::GetStringConfig("title", "none"), "none"); // not set up yet
        engine::Application::clock().Advance(std::chrono::hours(4)); // the fetched copy has expired
        ASSERT_TRUE(world.StartServices());
        EXPECT_TRUE(world.Logged("Fetch encountered an error."));
        EXPECT_EQ(VantorRemoteConfig::GetStringConfig("title", "none"), "Plush");
        EXPECT_EQ(VantorRemoteConfig::GetFloatConfig("min_value_revenue", 1.0f), 0.5f);
    }
    // The first text is valid JSON with an array under "active", so parsing alone is not enough:
    // the shape has to be checked too.
    for (const char* damage : {"{\"active\": [1,2]}", "\x01\x02 not json", ""}) {
        // The temporary stream closes at the end of this statement, so the damage is on disk
        // before the world below is built.
        std::ofstream(dir.path() / "remote-config.json", std::ios::trunc) << damage;
        AnalyticsWorld world(dir, WorldOptions{"", false});
        ASSERT_TRUE(world.StartServices());
        EXPECT_EQ(VantorRemoteConfig::GetStringConfig("title", "none"), "none") << damage;
    }
}

} // namespace
