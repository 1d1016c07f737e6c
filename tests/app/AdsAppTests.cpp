/*
 * Runs the game as a separate process, sends it one JSON command per line and checks what adverts
 * do to the running game. Each test gets a fresh data folder and the same seed, sets the advert
 * supply with the ads command, moves time on with step, and reads the outcome back from state or
 * ads. A session has to be started before it is asked anything, and quit has to come before
 * Finish, whose zero exit code is the last check of each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// With exceptions off, a reply that is not JSON becomes a discarded value instead of throwing
// here. Indexing that value by key then throws in the test that asked.
json Ask(GameProcess& game, const std::string& line) {
    return json::parse(game.Ask(line), nullptr, false);
}

TEST(AdsApp, TheAdsCommandRefusesMalformedFieldsAndChangesNothing) {
    TempDir dir;
    GameProcess game({"--headless", "--automation", "--data-dir", dir.path().string(), "--seed", "3"});
    ASSERT_TRUE(game.started());
    const json before = Ask(game, R"({"cmd":"ads"})");
    EXPECT_EQ(before["fill"], 0.0) << "a scripted run fills nothing until asked";
    EXPECT_EQ(before["advert"], nullptr);
    // Several lines pair a valid fill of 1 with a bad second field. If the command applied fields
    // while still reading them, the fill would be 1 after the loop, so the later check for 0.0
    // proves that a line is refused as a whole.
    for (const char* line :
         {R"({"cmd":"ads","fill":1.5})", R"({"cmd":"ads","fill":1,"latency":"soon"})",
          R"({"cmd":"ads","fill":1,"online":"yes"})", R"({"cmd":"ads","fail":{"kind":"popup","count":2}})",
          R"({"cmd":"ads","fail":0})", R"({"cmd":"ads","fill":1,"close":true})",
          R"({"cmd":"ads","fill":1,"show":"video_free_coins"})", R"({"cmd":"focus","focused":"no"})"}) {
        const json answer = Ask(game, line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer.contains("error")) << line;
    }
    EXPECT_EQ(Ask(game, R"({"cmd":"ads"})")["fill"], 0.0) << "the refused lines left the fill alone";
    EXPECT_EQ(Ask(game, R"({"cmd":"state"})")["advert"], nullptr);
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

// The first app-open advert shows as soon as it loads and stops play under it until closed; the
// banner pays as it shows; offline nothing loads.
TEST(AdsApp, AdvertsOverTheRunningGame) {
    TempDir dir;
    GameProcess game({"--headless", "--automation", "--data-dir", dir.path().string(), "--seed", "3"});
    ASSERT_TRUE(game.started());
    // With no latency and a length of two seconds, the advert is up after the first stepped second
    // but cannot be closed yet. The later 1.5 seconds bring the total to 2.5, past the two, and
    // closable turns true.
    ASSERT_EQ(Ask(game, R"({"cmd":"ads","fill":1,"latency":0,"seconds":2})")["ok"], true);
    game.Ask(R"({"cmd":"step","seconds":1})");
    json state = Ask(game, R"({"cmd":"state"})");
    ASSERT_TRUE(state["advert"].is_object()) << state.dump();
    EXPECT_EQ(state["advert"]["kind"], "app_open");
    EXPECT_EQ(state["advert"]["closable"], false);
    EXPECT_EQ(state["timeScale"], 0.0);
    EXPECT_EQ(Ask(game, R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnPlay"})")["ok"], false)
        << "the advert covers the lobby";
    game.Ask(R"({"cmd":"step","seconds":1.5})");
    state = Ask(game, R"({"cmd":"state"})");
    ASSERT_EQ(state["advert"]["closable"], true);
    // The button path comes from the state answer, so the test does not depend on the advert's
    // layout. A braced list of pairs that start with strings becomes a JSON object, and dump
    // escapes the path.
    ASSERT_EQ(Ask(game, json{{"cmd", "click"}, {"path", state["advert"]["closeButton"]}}.dump())["ok"], true);
    game.Ask(R"({"cmd":"step","seconds":1})");
    state = Ask(game, R"({"cmd":"state"})");
    EXPECT_EQ(state["advert"], nullptr);
    EXPECT_EQ(state["timeScale"], 1.0);

    game.Ask(R"({"cmd":"step","seconds":5.5})"); // the start-up cover, stopped under the advert, runs out
    json ads = Ask(game, R"({"cmd":"ads"})");
    EXPECT_EQ(ads["advert"], nullptr) << "a closed app-open advert is not shown again on the way back";
    // The count covers the app-open advert alone. The banner is up at the same time, yet it is
    // found through the impressions and does not raise this number.
    EXPECT_EQ(ads["shown"], 1);
    EXPECT_EQ(ads["rewards"], 0);
    EXPECT_TRUE(ads["banner"].get<bool>()) << "the banner shows from the start";
    std::vector<std::string> formats;
    for (const auto& i : ads["impressions"])
        formats.push_back(i["format"]);
    EXPECT_NE(std::find(formats.begin(), formats.end(), "banner"), formats.end()) << ads.dump();
    EXPECT_EQ(Ask(game, R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnPlay"})")["ok"], true)
        << "the lobby takes taps again";

    // This count was read before the play tap and the switch to offline, so a load at any point up
    // to the last check would make the two numbers differ.
    const int loaded = ads["loaded"];
    ASSERT_EQ(Ask(game, R"({"cmd":"ads","online":false})")["online"], false);
    game.Ask(R"({"cmd":"step","seconds":5})");
    EXPECT_EQ(Ask(game, R"({"cmd":"ads"})")["loaded"], loaded) << "nothing loads offline";
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

// The game's own adverts take the game to the background and back like any advert, but only a
// real trip away (the window losing focus) brings the app-open advert on the way back.
TEST(AdsApp, OnlyARealReturnFromTheBackgroundShowsTheAppOpenAdvert) {
    TempDir dir;
    GameProcess game({"--headless", "--automation", "--data-dir", dir.path().string(), "--seed", "3"});
    ASSERT_TRUE(game.started());
    ASSERT_EQ(Ask(game, R"({"cmd":"ads","fill":1,"latency":0,"seconds":1})")["ok"], true);
    // Waits out the advert, checks its kind, closes it and makes sure no other follows within
    // three frames. The 1.2 seconds exceed the one-second length set above. A failed ASSERT
    // returns from this lambda only, so the test itself carries on.
    auto closeAdvert = [&](const char* kind) {
        game.Ask(R"({"cmd":"step","seconds":1.2})");
        json advert = Ask(game, R"({"cmd":"state"})")["advert"];
        ASSERT_TRUE(advert.is_object()) << kind;
        EXPECT_EQ(advert["kind"], kind);
        ASSERT_EQ(advert["closable"], true) << advert.dump();
        ASSERT_EQ(Ask(game, json{{"cmd", "click"}, {"path", advert["closeButton"]}}.dump())["ok"], true);
        game.Ask(R"({"cmd":"step","frames":3})");
        EXPECT_EQ(Ask(game, R"({"cmd":"state"})")["advert"], nullptr) << "nothing follows the " << kind;
    };
    game.Ask(R"({"cmd":"step","frames":2})");
    closeAdvert("app_open");                     // the start-up one
    game.Ask(R"({"cmd":"step","seconds":5.5})"); // past the start-up cover; the next one loads

    json asked = Ask(game, R"({"cmd":"ads","show":"video_lobby_reward"})");
    EXPECT_EQ(asked["show"], "ShowVideoReward") << asked.dump();
    closeAdvert("rewarded");
    // An interstitial that went up answers "shown", while the rewarded request above answers
    // "ShowVideoReward", so the two placements cannot share one expected value.
    EXPECT_EQ(Ask(game, R"({"cmd":"ads","show":"end_game_win"})")["show"], "shown");
    closeAdvert("interstitial");
    json ads = Ask(game, R"({"cmd":"ads"})");
    // The three are the start-up app-open advert, the rewarded video and the interstitial. Only
    // the video adds to the rewards.
    EXPECT_EQ(ads["shown"], 3);
    EXPECT_EQ(ads["rewards"], 1) << "the video was watched to the end";

    EXPECT_EQ(Ask(game, R"({"cmd":"focus","focused":false})")["focused"], false);
    game.Ask(R"({"cmd":"step","seconds":3})");
    EXPECT_EQ(Ask(game, R"({"cmd":"state"})")["advert"], nullptr) << "nothing shows while away";
    EXPECT_EQ(Ask(game, R"({"cmd":"focus","focused":true})")["focused"], true);
    game.Ask(R"({"cmd":"step","frames":2})");
    closeAdvert("app_open");
    // One more than the three before the trip: the return brought a single advert, and the time
    // away added none to the count.
    EXPECT_EQ(Ask(game, R"({"cmd":"ads"})")["shown"], 4);
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

} // namespace
