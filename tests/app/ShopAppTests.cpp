// The shop through the automation driver: from the lobby, pick an unlocked weapon, claim it
// for a video, use it, and leave.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Prefs.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// A reply that isn't JSON gives a discarded value instead of a parse exception.
json Ask(GameProcess& game, const std::string& line) {
    return json::parse(game.Ask(line), nullptr, false);
}

// True when the command succeeded, an object was found and the first one is active. The order
// matters: the list must be known to have an element before element 0 is read.
bool Active(GameProcess& game, const std::string& path) {
    json found = Ask(game, json{{"cmd", "find"}, {"path", path}}.dump());
    return found.value("ok", false) && !found["objects"].empty() &&
           found["objects"][0].value("active", false);
}

// Asks the game for its list of open screens and looks for the exact name. An empty list means not
// shown.
bool Shown(GameProcess& game, const char* screen) {
    json screens = Ask(game, R"({"cmd":"state"})")["screens"];
    return std::find(screens.begin(), screens.end(), screen) != screens.end();
}

// Clicks only when an advert is up and its countdown is over, using the button path that the game
// reports. With no advert it just steps three frames, so callers that need one must check for it
// first.
void CloseAdvert(GameProcess& game) {
    json advert = Ask(game, R"({"cmd":"state"})")["advert"];
    if (advert.is_object() && advert.value("closable", false))
        Ask(game, json{{"cmd", "click"}, {"path", advert["closeButton"]}}.dump());
    game.Ask(R"({"cmd":"step","frames":3})");
}

TEST(ShopApp, PickClaimUseAndBack) {
    TempDir dir;
    {
        // The reward track has unlocked weapon 2 and lit the dots.
        auto prefs = engine::Prefs::Open(dir.path() / "prefs.db");
        // Written in a block of its own, so the handle is released before the game opens the same
        // database.
        prefs->SetInt("DataTypeSkinWEAPON2", 1);
        prefs->SetInt("NOTI_TAB_SHOPWEAPON", 1);
        prefs->SetInt("NOTI_SHOP", 1);
    }
    GameProcess game({"--headless", "--automation", "--data-dir", dir.path().string(), "--seed", "3"});
    ASSERT_TRUE(game.started());
    // Every request gets an advert at once, and its countdown lasts one second. The steps of 1.2
    // seconds in this test therefore end with the advert ready to close.
    ASSERT_EQ(Ask(game, R"({"cmd":"ads","fill":1,"latency":0,"seconds":1})")["ok"], true);
    game.Ask(R"({"cmd":"step","seconds":1.2})");
    CloseAdvert(game); // the start-up advert
    // Runs past the start-up cover, so the lobby can be seen and clicked.
    game.Ask(R"({"cmd":"step","frames":400})");
    EXPECT_TRUE(Active(game, "Game/UI/UiMainLobby/BtnSkin/Noti")) << "the shop dot";
    ASSERT_EQ(Ask(game, R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnSkin"})")["ok"], true);
    ASSERT_TRUE(Shown(game, "ShopCharacter"));
    EXPECT_TRUE(Active(game, "Game/UI/ShopCharacter/Tabs/TabWeapon/Noti"));

    // Card2 belongs to weapon 2, the one unlocked in the preferences above. The path is kept
    // because the same card is picked again after the purchase.
    const std::string card = "Game/UI/ShopCharacter/TabHatContent/Content/Page0/Card2";
    ASSERT_EQ(Ask(game, json{{"cmd", "click"}, {"path", card}}.dump())["ok"], true);
    // Unlocked but not yet owned, so the action bar offers to claim the weapon.
    EXPECT_TRUE(Active(game, "Game/UI/ShopCharacter/ActionBar/BtnReceive"));
    EXPECT_FALSE(Active(game, "Game/UI/ShopCharacter/Tabs/TabWeapon/Noti")) << "seen: the tab's dot goes";
    // Picking the card clears the lobby's dot as well as the tab's, as no other unseen item is
    // left.
    EXPECT_FALSE(Active(game, "Game/UI/UiMainLobby/BtnSkin/Noti"));

    ASSERT_EQ(Ask(game, R"({"cmd":"click","path":"Game/UI/ShopCharacter/ActionBar/BtnReceive"})")["ok"],
              true);
    game.Ask(R"({"cmd":"step","seconds":1.2})");
    json advert = Ask(game, R"({"cmd":"state"})")["advert"];
    ASSERT_TRUE(advert.is_object()) << "the claim video";
    // The placement name tells the claim video apart from any other advert that might be showing.
    EXPECT_EQ(advert["placement"], "video_reward_shop") << advert.dump();
    CloseAdvert(game);
    // The reward arrives once the video is closed: the claim button has given way to the use
    // button.
    ASSERT_TRUE(Active(game, "Game/UI/ShopCharacter/ActionBar/BtnUse")) << game.stderrText();

    ASSERT_EQ(Ask(game, R"({"cmd":"click","path":"Game/UI/ShopCharacter/ActionBar/BtnUse"})")["ok"], true);
    EXPECT_FALSE(Shown(game, "ShopCharacter")) << "using an item closes the shop";
    json prefs = Ask(game, R"({"cmd":"prefs","keys":["DataEquipSkinWEAPON","HAS_REWARDWEAPON2"]})")["prefs"];
    // Ownership and the equipped weapon are stored under separate keys: the first holds the
    // weapon's number, the second a flag of 1.
    EXPECT_EQ(prefs["DataEquipSkinWEAPON"], 2) << prefs.dump();
    EXPECT_EQ(prefs["HAS_REWARDWEAPON2"], 1) << prefs.dump();

    // Opens the shop again to see that it builds its state from what was saved: the same card now
    // reads as in use, not as ready to claim or use.
    ASSERT_EQ(Ask(game, R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnSkin"})")["ok"], true);
    ASSERT_EQ(Ask(game, json{{"cmd", "click"}, {"path", card}}.dump())["ok"], true);
    EXPECT_TRUE(Active(game, "Game/UI/ShopCharacter/ActionBar/BtnUsing"));
    ASSERT_EQ(Ask(game, R"({"cmd":"click","path":"Game/UI/ShopCharacter/Header/BtnBack"})")["ok"], true);
    EXPECT_FALSE(Shown(game, "ShopCharacter"));
    // Leaving the shop must bring the lobby back, not just remove the shop's screen.
    EXPECT_TRUE(Shown(game, "UiMainLobby"));
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

} // namespace
