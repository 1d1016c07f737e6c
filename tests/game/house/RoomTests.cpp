// The room on the shipped game: the cards' offers, paying with coins or a video, the items'
// looks per level, saved levels out of range, and the ways back to the lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/house/HouseSystemData.h"
#include "game/house/ItemEquip.h"
#include "game/house/ItemMesh.h"
#include "game/house/ItemTexture.h"
#include "game/ui/PopupDialogCanvas.h"
#include "services/ads/AdManager.h"
#include "services/ads/local/LocalAdNetwork.h"
#include "tests/game/house/RoomFixture.h"

namespace {

using VantorTeam::Sdk::Services::Ads::AdManager;

// Ids are positions in ItemRooms and also number the cards and icons. The casts below depend on
// this order: the sofa is an ItemMesh, the rug an ItemEquip and the bookshelf an ItemTexture.
constexpr int kSofa = 0, kRug = 3, kBookshelf = 5;

// Casting to a reference throws std::bad_cast when the item is of another kind, so a changed item
// order fails the test at once.
ItemMesh& Mesh(HouseSystem& h, int id) {
    return dynamic_cast<ItemMesh&>(*h.ItemRooms[static_cast<std::size_t>(id)]);
}

// Which model of a mesh item is shown, -1 for none or more than one.
int ShownModel(const ItemMesh& item) {
    int shown = -1;
    for (std::size_t i = 0; i < item.meshesList.size(); ++i)
        if (item.meshesList[i]->activeSelf()) {
            // A second active model ends the search: with models 0 and 2 both on, the result is
            // -1, not 0, so a look left switched on after a change is caught.
            if (shown >= 0)
                return -1;
            shown = static_cast<int>(i);
        }
    return shown;
}

TEST_F(RoomTest, AFreshGameShowsLevelZeroAndEveryCardOffersLevelOne) {
    // Above the price of 500, so either offer may come up. The gold is set before Open, since the
    // cards choose their offer when drawn.
    g.data().SetGold(2000);
    ASSERT_FALSE(house().gameObject().activeSelf()) << "the house is hidden outside the room";
    Open();
    ASSERT_EQ(items(), 6);
    ASSERT_EQ(room().UIItems.size(), 6u) << "a card per item";
    EXPECT_TRUE(room().IsShow());
    EXPECT_TRUE(house().gameObject().activeSelf());
    EXPECT_FALSE(ui().UiTop->gameObject().activeSelf()) << "the top bar steps aside";
    EXPECT_FALSE(ui().UiMainLobby->IsShow());
    for (int id = 0; id < items(); ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(stored(id), 0);
        EXPECT_EQ(card(id).ItemId, id);
        EXPECT_EQ(shownIcon(id), icon(id, 1)) << "the card previews the next level";
        EXPECT_EQ(card(id).coinText->text, "500");
        EXPECT_EQ(card(id).videoText->text, "免费 0/1");
        EXPECT_TRUE(card(id).buyBtn->interactable());
        EXPECT_NE(coinOffer(id), videoOffer(id)) << "exactly one offer";
        EXPECT_EQ(card(id).background->sprite.id(), icons().UIBackground[videoOffer(id) ? 1 : 0].id());
    }
    for (int id : {0, 1, 2})
        EXPECT_EQ(ShownModel(Mesh(house(), id)), 0);
    for (int id : {3, 4})
        EXPECT_FALSE(
            dynamic_cast<ItemEquip&>(*house().ItemRooms[static_cast<std::size_t>(id)]).item->activeSelf())
            << "an equip item is absent at level 0";
    auto& shelf = dynamic_cast<ItemTexture&>(*house().ItemRooms[kBookshelf]);
    EXPECT_EQ(shelf.renderer->propertyBlock().texture(), shelf.textureList[0].get()->texture);

    // The offer is a fair draw once the coins suffice: both kinds come up over redraws.
    int coinDraws = 0;
    // With even odds 40 draws give about 20 coin offers, and the accepted range of 6 to 34 reaches
    // more than four standard deviations (about 3.2 each) to either side, so chance hardly ever
    // fails this.
    for (int i = 0; i < 40; ++i) {
        card(kSofa).Init(kSofa);
        coinDraws += coinOffer(kSofa) ? 1 : 0;
    }
    EXPECT_GT(coinDraws, 5);
    EXPECT_LT(coinDraws, 35);
}

TEST_F(RoomTest, ShortOfFiveHundredCoinsEveryCardOffersTheVideo) {
    // One coin under the price, the closest amount that must still rule out the coin offer.
    g.data().SetGold(499);
    Open();
    // The offer can be random, so one pass might show the video by luck; five rounds over the
    // cards repeat the draw.
    for (int round = 0; round < 5; ++round)
        for (int id = 0; id < items(); ++id) {
            card(id).Init(id);
            EXPECT_TRUE(videoOffer(id)) << id;
            EXPECT_FALSE(coinOffer(id)) << id;
            EXPECT_EQ(card(id).background->sprite.id(), icons().UIBackground[1].id());
        }
}

TEST_F(RoomTest, BuyingWithCoinsTakesExactlyFiveHundredRaisesOneLevelAndRedrawsEveryCard) {
    g.data().SetGold(600);
    Open();
    // With 600 coins the first draw may be the video, so the card is redrawn until coins come up.
    // At even odds 50 misses in a row practically never happen.
    for (int i = 0; i < 50 && !coinOffer(kSofa); ++i)
        card(kSofa).Init(kSofa);
    ASSERT_TRUE(coinOffer(kSofa));

    // Read after the redraws and right before the press, so the difference counts only the
    // purchase.
    const auto commits = engine::Application::prefs().GetStats().commits;
    card(kSofa).buyBtn->Press();
    EXPECT_EQ(engine::Application::prefs().GetStats().commits, commits + 1)
        << "paid and raised as one, so a crash never keeps the coins without the level";
    EXPECT_EQ(g.data().GetGold(), 100);
    EXPECT_EQ(stored(kSofa), 1);
    EXPECT_EQ(ShownModel(Mesh(house(), kSofa)), 1);
    EXPECT_EQ(shownIcon(kSofa), icon(kSofa, 2));
    for (int id = 0; id < items(); ++id) {
        EXPECT_TRUE(videoOffer(id)) << id << ": drawn again with the 100 coins left";
        if (id != kSofa) {
            EXPECT_EQ(stored(id), 0) << id;
        }
    }
    EXPECT_EQ(ShownModel(Mesh(house(), 1)), 0) << "the other items keep their looks";
}

TEST_F(RoomTest, TheLastLevelShowsTheFinalLookAndCannotBeBought) {
    g.data().SetGold(5000);
    // Levels count from 0, so the last one is the count minus 1. They are saved before Open so
    // that the room is drawn with them.
    for (int id = 0; id < 6; ++id)
        HouseSystemData::SetItemLevel(id, house().LevelCount(id) - 1);
    Open();
    for (int id = 0; id < items(); ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(shownIcon(id), icon(id, levels(id) - 1));
        EXPECT_FALSE(coinOffer(id));
        EXPECT_FALSE(videoOffer(id));
        EXPECT_FALSE(card(id).buyBtn->interactable());
        // The press tests the disabled button and the direct call tests the handler's own check,
        // since either could otherwise let a purchase through.
        card(id).buyBtn->Press();
        card(id).OnClickBtnBuy();
        EXPECT_EQ(stored(id), levels(id) - 1);
    }
    EXPECT_EQ(g.data().GetGold(), 5000);
    EXPECT_EQ(ShownModel(Mesh(house(), kSofa)), levels(kSofa) - 1);
    EXPECT_TRUE(dynamic_cast<ItemEquip&>(*house().ItemRooms[kRug]).item->activeSelf());

    // An upgrade that still arrives for a complete item keeps its look and its saved level.
    std::vector<std::string> log;
    // The sink holds a reference to the local log, so it must be removed before the test ends.
    engine::Debug::SetSink([&](int, std::string_view m) { log.emplace_back(m); });
    house().OnEventUpgradeItem(kSofa);
    engine::Debug::SetSink(nullptr);
    EXPECT_EQ(stored(kSofa), levels(kSofa) - 1);
    EXPECT_EQ(ShownModel(Mesh(house(), kSofa)), levels(kSofa) - 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "Upgrade level invalid"), log.end());
}

class MeshLevelInvalid : public RoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(MeshLevelInvalid, LeavesTheItemAsItWas) {
    Open();
    ItemMesh& sofa = Mesh(house(), kSofa);
    // A level other than 0 as the starting point shows that a rejected level neither resets the
    // item nor moves it.
    sofa.SetLevel(2);
    std::vector<std::string> log;
    engine::Debug::SetSink([&](int, std::string_view m) { log.emplace_back(m); });
    sofa.SetLevel(GetParam());
    engine::Debug::SetSink(nullptr);
    EXPECT_EQ(sofa.level, 2);
    EXPECT_EQ(ShownModel(sofa), 2);
    EXPECT_EQ(log, std::vector<std::string>{"Upgrade level invalid"});
}

INSTANTIATE_TEST_SUITE_P(Levels, MeshLevelInvalid, ::testing::Values(4, 100, -1));

struct StoredCase {
    int stored;
    int shown; // -1: the item's last level
};

class HostileStoredLevel : public RoomTest, public ::testing::WithParamInterface<StoredCase> {};

// A damaged or edited save never picks a look or an icon past an item's list.
TEST_P(HostileStoredLevel, IsClampedIntoTheItemsLevels) {
    // Written straight to the preferences, so the raw number reaches the loading code unchecked.
    for (int id = 0; id < 6; ++id)
        engine::Application::prefs().SetInt("ItemRoom" + std::to_string(id), GetParam().stored);
    Open();
    for (int id = 0; id < items(); ++id) {
        SCOPED_TRACE(id);
        // Resolved per item because the level counts differ: a stored 999 becomes 1 for the rug
        // with its two levels.
        const int level = GetParam().shown < 0 ? levels(id) - 1 : GetParam().shown;
        EXPECT_EQ(HouseSystemData::GetItemLevel(id, levels(id)), level);
        // The preview is one level ahead but stops at the last icon: level 0 shows icon 1, and a
        // complete item shows its own.
        EXPECT_EQ(shownIcon(id), icon(id, std::min(level + 1, levels(id) - 1)));
    }
    EXPECT_EQ(ShownModel(Mesh(house(), kSofa)), GetParam().shown < 0 ? levels(kSofa) - 1 : GetParam().shown);
    auto& shelf = dynamic_cast<ItemTexture&>(*house().ItemRooms[kBookshelf]);
    EXPECT_EQ(shelf.level, GetParam().shown < 0 ? levels(kBookshelf) - 1 : GetParam().shown);
}

// The largest int would overflow if 1 were added before clamping. The smallest is written as a
// subtraction because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Saves, HostileStoredLevel,
                         ::testing::Values(StoredCase{-7, 0}, StoredCase{999, -1}, StoredCase{2147483647, -1},
                                           StoredCase{-2147483647 - 1, 0}));

TEST_F(RoomTest, NoVideoLeavesTheItemUnchangedAndAWatchedVideoRaisesIt) {
    // Without coins the video is the only offer, so the press below always asks for an advert.
    g.data().SetGold(0);
    Open();
    ASSERT_TRUE(videoOffer(kRug));
    card(kRug).buyBtn->Press(); // headless runs fill no adverts
    PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShow());
    EXPECT_EQ(dialog->text->text, "No Video!");
    auto& rug = dynamic_cast<ItemEquip&>(*house().ItemRooms[kRug]);
    EXPECT_EQ(stored(kRug), 0);
    EXPECT_FALSE(rug.item->activeSelf());
    dialog->Hide();

    auto& network = *g.runtime->adNetwork();
    // Requests are now filled without delay by a one-second advert. The load is started by hand so
    // that an advert is ready before the second press.
    network.tuning().fillRate = 1;
    network.tuning().latencySeconds = 0;
    network.tuning().rewardedSeconds = 1;
    AdManager::Instance().mediation.LoadRewardedAd();
    g.Seconds(0.5);
    card(kRug).buyBtn->Press();
    ASSERT_TRUE(network.onScreen().has_value());
    // Past the advert's one second before closing it, so the video counts as watched.
    g.Seconds(1.2);
    network.CloseAdvert();
    g.Seconds(0.8);
    EXPECT_EQ(stored(kRug), 1);
    EXPECT_TRUE(rug.item->activeSelf()) << "shown from level 1";
    EXPECT_EQ(g.data().GetGold(), 0) << "a video costs no coins";
    EXPECT_FALSE(videoOffer(kRug)) << "two levels: the rug is complete";
    EXPECT_EQ(shownIcon(kRug), icon(kRug, 1));
}

class LeaveRoom : public RoomTest, public ::testing::WithParamInterface<bool> {};

// The back button and the back key (Escape) both lead to the lobby and hide the house.
TEST_P(LeaveRoom, BackReturnsToTheLobby) {
    ui().UiMainLobby->btnRoom->Press();
    g.Run(2);
    ASSERT_TRUE(room().IsShow());
    if (GetParam())
        room().btnBack->Press();
    else
        ui().OnBack();
    g.Run(1);
    EXPECT_FALSE(room().IsShow());
    EXPECT_FALSE(room().gameObject().activeSelf());
    EXPECT_FALSE(house().gameObject().activeSelf());
    EXPECT_TRUE(ui().UiMainLobby->IsShow());
    EXPECT_TRUE(ui().UiTop->gameObject().activeSelf());

    // The room opens again and its cards answer once per tap (wired a single time).
    g.data().SetGold(1000);
    // The gold is enough for two purchases: a handler wired again on reopening would buy twice and
    // leave level 2 and no coins instead of level 1 and 500.
    ui().OpenRoomPopup();
    g.Run(2);
    for (int i = 0; i < 50 && !coinOffer(1); ++i)
        card(1).Init(1);
    ASSERT_TRUE(coinOffer(1));
    card(1).buyBtn->Press();
    EXPECT_EQ(stored(1), 1);
    EXPECT_EQ(g.data().GetGold(), 500);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveRoom, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Button" : "BackKey"; });

} // namespace
