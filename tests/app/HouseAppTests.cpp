// The room through the automation driver, as QA and the bot drive it: in from the lobby, a
// purchase, out again, and the level still there after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Prefs.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// One piece of furniture: the stem of its sprite name and its number of levels, which caps the
// icon number the restart check expects.
struct Item {
    const char* name;
    int levels;
};
// The order matters: the index here is the card id, and the same number ends the "ItemRoom"
// preference key.
constexpr std::array<Item, 6> kItems = {
    {{"Sofa", 4}, {"Lamp", 3}, {"Plant", 3}, {"Rug", 2}, {"Painting", 2}, {"Bookshelf", 3}}};

// One run of the game on a given data directory. Two sessions on the same directory, one after the
// other, act as a restart, and the fixed seed is the same for both.
class Session {
public:
    explicit Session(const TempDir& dir)
        : game({"--headless", "--automation", "--data-dir", dir.path().string(), "--seed", "4"}) {}
    json Ask(const std::string& line) { return json::parse(game.Ask(line), nullptr, false); }
    json Send(const json& command) { return Ask(command.dump()); }
    bool Shown(const char* screen) {
        const json s = Ask(R"({"cmd":"state"})")["screens"];
        return std::find(s.begin(), s.end(), screen) != s.end();
    }
    bool Active(const std::string& path) {
        const json found = Send(json{{"cmd", "find"}, {"path", path}});
        // Looks only at the first object found; a path that matches nothing counts as inactive.
        return found.value("ok", false) && !found["objects"].empty() && found["objects"][0]["active"] == true;
    }
    int Pref(const std::string& key) {
        return Send(json{{"cmd", "prefs"}, {"keys", {key}}})["prefs"][key].get<int>();
    }
    json Click(const std::string& path) {
        json answer = Send(json{{"cmd", "click"}, {"path", path}});
        // Steps two frames after the click so that the checks which follow see its effect.
        Ask(R"({"cmd":"step","frames":2})");
        return answer;
    }
    void OpenRoom() {
        Ask(R"({"cmd":"step","seconds":5.5})"); // past the start-up cover
        // A failed ASSERT leaves only OpenRoom, not the test that called it.
        ASSERT_EQ(Click("Game/UI/UiMainLobby/BtnRoom")["ok"], true);
        Ask(R"({"cmd":"step","seconds":1})"); // the camera's flight
    }
    int Quit() {
        Ask(R"({"cmd":"quit"})");
        return game.Finish();
    }

    GameProcess game;
};

std::string Card(int id) {
    return "Game/UI/UiRoom/Cards/Card" + std::to_string(id);
}

TEST(HouseApp, TheRoomOpensFromTheLobbyBuysAnItemGoesBackAndKeepsTheLevelAcrossARestart) {
    TempDir dir;
    // Saved before the first session starts, so the game loads with the coins already there.
    engine::Prefs::Open(dir.path() / "prefs.db")->SetInt("GOLD", 1000);
    int bought = -1;
    {
        Session s(dir);
        s.OpenRoom();
        EXPECT_TRUE(s.Shown("UiRoom"));
        EXPECT_FALSE(s.Shown("UiMainLobby"));
        EXPECT_FALSE(s.Shown("UiTop"));
        EXPECT_TRUE(s.Active("Game/House"));
        // Takes the lowest card that shows a coin price; bought stays -1 when there is none, which
        // the next assertion catches.
        for (int id = 0; id < 6 && bought < 0; ++id)
            if (s.Active(Card(id) + "/Coin"))
                bought = id;
        ASSERT_GE(bought, 0) << "with 1000 coins this seed offers coins on some card";
        ASSERT_EQ(s.Click(Card(bought))["ok"], true);
        // The first purchase costs 500 of the 1000 coins and raises the item's saved level from
        // nothing to 1.
        EXPECT_EQ(s.Ask(R"({"cmd":"state"})")["coins"], 500);
        EXPECT_EQ(s.Pref("ItemRoom" + std::to_string(bought)), 1);

        ASSERT_EQ(s.Click("Game/UI/UiRoom/BtnBack")["ok"], true);
        EXPECT_FALSE(s.Shown("UiRoom"));
        EXPECT_TRUE(s.Shown("UiMainLobby"));
        EXPECT_TRUE(s.Shown("UiTop"));
        EXPECT_FALSE(s.Active("Game/House"));
        EXPECT_EQ(s.Quit(), 0) << s.game.stderrText();
    }
    // The first session has quit and its process is reaped by now, so this level can only come
    // from the data directory.
    Session s(dir);
    EXPECT_EQ(s.Pref("ItemRoom" + std::to_string(bought)), 1);
    s.OpenRoom();
    const Item item = kItems[static_cast<std::size_t>(bought)];
    const json icon = s.Send(
        json{{"cmd", "get"}, {"path", Card(bought) + "/Icon"}, {"component", "Image"}, {"field", "sprite"}});
    // The icon is one step ahead of the level owned, up to the last sprite. A Sofa at level 1 has
    // 4 levels, so min(2, 3) expects "Sofa2"; a Rug has 2, so min(2, 1) stays at "Rug1".
    EXPECT_EQ(icon["value"],
              std::string("sprites/house/") + item.name + std::to_string(std::min(2, item.levels - 1)))
        << icon.dump();
    // Cards not bought must still show icon 1, which proves the purchase touched no other item.
    for (int id = 0; id < 6; ++id) {
        if (id == bought)
            continue;
        EXPECT_EQ(s.Send(json{{"cmd", "get"},
                              {"path", Card(id) + "/Icon"},
                              {"component", "Image"},
                              {"field", "sprite"}})["value"],
                  std::string("sprites/house/") + kItems[static_cast<std::size_t>(id)].name + "1");
    }
    EXPECT_EQ(s.Quit(), 0) << s.game.stderrText();
}

} // namespace
