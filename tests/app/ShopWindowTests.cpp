// The skin shop in a window: the turning preview seen through the shop screen, a locked item
// shown as a black silhouette.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/app/GameProcess.h"
#include "tests/app/WindowFrame.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

TEST_F(WindowApp, TheShopShowsALockedWeaponAsABlackSilhouetteOnItsTurntable) {
    TempDir dir;
    GameProcess game({"--automation", "--data-dir", dir.path().string(), "--seed", "5"});
    ASSERT_TRUE(game.started());
    game.Ask(R"({"cmd":"step","frames":400})");
    ASSERT_EQ(json::parse(game.Ask(R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnSkin"})"))["ok"], true);
    ASSERT_EQ(
        json::parse(game.Ask(
            R"({"cmd":"click","path":"Game/UI/ShopCharacter/TabHatContent/Content/Page0/Card2"})"))["ok"],
        true);
    game.Ask(R"({"cmd":"step","frames":20})");
    Frame shop = Shot(game, "shop-locked.png");
    ASSERT_GT(shop.width, 0);

    // The preview window, between the header and the tabs: its backdrop, the model in black, and
    // nothing of the lobby (its level label) showing through.
    EXPECT_GT(shop.Share(0.02, 0.10, 0.98, 0.40, 92, 77, 128), 0.4) << "the preview's backdrop";
    EXPECT_GT(shop.Share(0.30, 0.18, 0.80, 0.32, 0, 0, 0), 0.03) << "the locked weapon's silhouette";
    EXPECT_LT(shop.Share(0.35, 0.13, 0.65, 0.20, 255, 255, 255), 0.005) << "the lobby's label shows through";
    // The picked card's icon is black too, and the action bar says how to unlock it.
    EXPECT_GT(shop.Share(0.58, 0.54, 0.66, 0.60, 0, 0, 0), 0.08) << "the card's silhouette";
    EXPECT_GT(shop.Share(0.30, 0.785, 0.70, 0.815, 255, 255, 255), 0.02) << "the unlock text's glyphs";

    // Later the model has turned: the same view, another pose.
    game.Ask(R"({"cmd":"step","frames":45})");
    Frame later = Shot(game, "shop-turned.png");
    EXPECT_GT(later.MeanDifference(shop), 0.3) << "the turntable stands still";

    ASSERT_EQ(json::parse(game.Ask(R"({"cmd":"click","path":"Game/UI/ShopCharacter/Header/BtnBack"})"))["ok"],
              true);
    game.Ask(R"({"cmd":"step","frames":2})");
    Frame lobby = Shot(game, "lobby-again.png");
    EXPECT_GT(lobby.Share(0.35, 0.13, 0.65, 0.20, 255, 255, 255), 0.02) << "the lobby is back";
    EXPECT_LT(lobby.Share(0.02, 0.10, 0.98, 0.40, 92, 77, 128), 0.1) << "the preview went with the shop";
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

} // namespace
