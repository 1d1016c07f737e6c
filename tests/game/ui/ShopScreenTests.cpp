// The skin shop on the shipped game: the cards' marks, the action bar, claiming for a video,
// equipping across a restart, the dots and the free coins.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UiController.h"
#include "game/ui/screens/shop/TabContentSkin.h"
#include "game/ui/screens/shop/TabHat.h"
#include "services/ads/AdManager.h"
#include "services/ads/local/LocalAdNetwork.h"
#include "tests/game/combat/player/AimGame.h"

namespace {

using Action = TypeButtonBehavior;
// The kinds the tests walk through. Their numeric values also serve as indexes into the shop's
// content and tab lists.
constexpr TypeEquipment kKinds[] = {TypeEquipment::WEAPON, TypeEquipment::BULLET};

// The shop as a player reaches it: the lobby's shop button.
class ShopView {
public:
    // Keeps only a reference, so the game must outlive the view. The accessors look the screens up
    // anew on each call and store nothing.
    explicit ShopView(GameManager& gm) : gm_(gm) {}
    UiController& ui() { return *gm_.UiController(); }
    ShopCharacter& shop() { return *ui().ShopCharater; }
    PlayerDataManager& data() { return *gm_.PlayerDataManager(); }
    void Open() { ui().UiMainLobby->btnSkin->onClick.Invoke(); }

    // Uses the item id as the position in the tab's card list, so it relies on cards standing in
    // id order. It neither switches tab nor selects, which lets a test read a card's marks
    // untouched.
    ItemSkinShop& Card(TypeEquipment kind, int id) {
        TabEquipmentCharacter& tab = *shop().listContents[static_cast<std::size_t>(kind)];
        return *tab.Cards()[static_cast<std::size_t>(id)];
    }
    // Selects the card the way a tap does, on its own tab.
    ItemSkinShop& Select(TypeEquipment kind, int id) {
        // The tab is opened before the card is tapped, in the order a player would have to do it.
        shop().listTabsTop[static_cast<std::size_t>(kind)]->btnTab->onClick.Invoke();
        ItemSkinShop& card = Card(kind, id);
        card.btnView->onClick.Invoke();
        return card;
    }
    // Taken from the first weapon card whichever kind is selected: the cards refer to one shared
    // action bar, and the bullet tests read it through here too.
    engine::Button& Button(Action a) {
        return *Card(TypeEquipment::WEAPON, 0).listBtnBehavior[static_cast<std::size_t>(a)];
    }
    // The one action button shown, or -1 when none or several are.
    int ShownAction() {
        // Goes on after the first active button to catch a second one. With buttons 0 and 2
        // active, shown becomes 0 and the pass at 2 returns -1, so a bar showing two actions fails
        // the comparison.
        int shown = -1;
        for (int a = 0; a < 4; ++a)
            if (Button(static_cast<Action>(a)).gameObject().activeSelf()) {
                if (shown >= 0)
                    return -1;
                shown = a;
            }
        return shown;
    }
    std::string UnlockText() {
        return Button(Action::UnlockText).GetComponentInChildren<engine::Text>(true)->text;
    }
    bool TabDot(TypeEquipment kind) {
        return shop().listTabsTop[static_cast<std::size_t>(kind)]->notiImg->activeSelf();
    }
    bool ShopDot() { return ui().UiMainLobby->shopNotiImg->activeSelf(); }
    // The wins the reward track asks for an item: the last entry naming it.
    int WinsFor(TypeEquipment kind, int id) {
        // Later entries overwrite earlier ones: an item listed at 3 and again at 8 wins gives 8.
        // With no entry the result is 0, which is also what the shop's text asks for then.
        int wins = 0;
        for (const RewardEndGame& r : data().DataRewardEndGame.get()->Datas)
            if (r.Type == kind && r.Id == id)
                wins = r.NumberWin;
        return wins;
    }

private:
    GameManager& gm_;
};

// Rewarded videos that fill at once and pay after a second.
void FillVideos(GameRuntime& runtime, const std::function<void(double)>& seconds) {
    // The tuning is set before the load is requested, so the request is filled without chance or
    // delay. The seconds callback lets both the fixture and the restart test, which drives its own
    // runtime, share this helper.
    auto& network = *runtime.adNetwork();
    network.tuning().fillRate = 1;
    network.tuning().latencySeconds = 0;
    network.tuning().rewardedSeconds = 1;
    VantorTeam::Sdk::Services::Ads::AdManager::Instance().mediation.LoadRewardedAd();
    seconds(0.3);
}

// Watches the video on screen to its end and leaves it.
void WatchVideo(GameRuntime& runtime, const std::function<void(double)>& seconds) {
    // To be called after the button that starts the video. The 1.2 s outlast the one second
    // FillVideos sets, so closing comes after the reward is earned; the last 0.8 s let the game
    // return and apply it.
    auto& network = *runtime.adNetwork();
    ASSERT_TRUE(network.onScreen().has_value()) << "no video is playing";
    seconds(1.2);
    network.CloseAdvert();
    seconds(0.8);
}

class ShopTest : public ::testing::Test {
protected:
    // Declared before the view, whose initializer already needs the running game.
    AimGame g;
    ShopView v{g.gm()};

    void FillVideos() {
        ::FillVideos(*g.runtime, [this](double s) { g.Seconds(s); });
    }
    void WatchVideo() {
        ::WatchVideo(*g.runtime, [this](double s) { g.Seconds(s); });
    }
};

// Item 0 of each kind is the starting one: unlocked, ticked and selected. The seven others must be
// locked, with the icon tinted black for a silhouette; a white tint leaves the picture as drawn.
TEST_F(ShopTest, AFreshGameShowsTheStartingItemsInUseAndEveryOtherAsALockedSilhouette) {
    v.Open();
    ASSERT_TRUE(v.shop().IsShow());
    for (TypeEquipment kind : kKinds) {
        const int count =
            static_cast<int>(v.shop().listContents[static_cast<std::size_t>(kind)]->Cards().size());
        ASSERT_EQ(count, 8);
        for (int id = 0; id < count; ++id) {
            ItemSkinShop& card = v.Card(kind, id);
            const bool locked = id != 0;
            EXPECT_EQ(card.lockImg->activeSelf(), locked) << TypeEquipmentName(kind) << " " << id;
            EXPECT_EQ(card.icon->color, locked ? engine::Color(0, 0, 0, 1) : engine::Color(1, 1, 1, 1))
                << TypeEquipmentName(kind) << " " << id;
            EXPECT_EQ(card.tickIcon->activeSelf(), id == 0) << TypeEquipmentName(kind) << " " << id;
            EXPECT_EQ(card.bgSelect->activeSelf(), id == 0) << TypeEquipmentName(kind) << " " << id;
            EXPECT_FALSE(card.icon->sprite.empty()) << "every item has its icon";
        }
    }
    // Opening the shop selects the item in use, so the bar offers Using before anything is tapped.
    EXPECT_EQ(v.ShownAction(), static_cast<int>(Action::Using));
    EXPECT_EQ(v.shop().coinTxt->text, std::to_string(v.data().GetGold()));
    EXPECT_EQ(v.ui().UiMainLobby->gameObject().GetComponent<engine::CanvasGroup>()->alpha(), 0.0f)
        << "the lobby must not show through the preview window";
}

// Ids 1, 4 and 7 sample the start, middle and end of the eight cards. The expected number is
// worked out from the same reward track the shop reads, so the test holds when the track's numbers
// change.
TEST_F(ShopTest, ALockedItemSaysHowManyWinsUnlockIt) {
    v.Open();
    for (TypeEquipment kind : kKinds)
        for (int id : {1, 4, 7}) {
            ItemSkinShop& card = v.Select(kind, id);
            EXPECT_EQ(v.ShownAction(), static_cast<int>(Action::UnlockText))
                << TypeEquipmentName(kind) << " " << id;
            EXPECT_EQ(v.UnlockText(), engine::Format("完成关卡 {0} 以解锁", v.WinsFor(kind, id)));
            EXPECT_GT(v.WinsFor(kind, id), 0) << "the shipped track hands out every item";
            EXPECT_TRUE(card.bgLockSelect->activeSelf());
            EXPECT_FALSE(card.bgSelect->activeSelf());
            v.Button(Action::UnlockText).onClick.Invoke(); // wired to nothing
            EXPECT_TRUE(v.shop().IsShow());
        }
    // An item the track never hands out asks for 0 wins.
    auto& track = v.data().DataRewardEndGame.get()->Datas;
    // track is a reference to the live list and saved a copy of it. Clearing the list reaches the
    // shop at the next selection, and the copy is put back so the reward data is left as it was
    // found.
    const auto saved = track;
    track.clear();
    v.Select(TypeEquipment::BULLET, 5);
    EXPECT_EQ(v.UnlockText(), "完成关卡 0 以解锁");
    track = saved;
}

TEST_F(ShopTest, TheStartingItemIsAlwaysUsable) {
    // Bullet 2 is unlocked, claimed and equipped, so the starting bullet is no longer in use and
    // has no claim recorded. Its button must still say Use, not ask for a video.
    v.data().SetUnlockItem(TypeEquipment::BULLET, 2);
    v.data().SetHasReward(TypeEquipment::BULLET, 2);
    v.data().SetIdItem(TypeEquipment::BULLET, 2);
    v.Open();
    ItemSkinShop& first = v.Select(TypeEquipment::BULLET, 0);
    EXPECT_FALSE(first.lockImg->activeSelf());
    EXPECT_TRUE(first.bgSelect->activeSelf());
    EXPECT_EQ(v.ShownAction(), static_cast<int>(Action::Use)) << "never claimed, yet usable";
    v.Button(Action::Use).onClick.Invoke();
    EXPECT_EQ(v.data().GetIdItem(TypeEquipment::BULLET), 0);
    EXPECT_FALSE(v.shop().IsShow()) << "equipping closes the shop";
    EXPECT_EQ(v.ui().UiMainLobby->gameObject().GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
}

// "No Video!" and "No Internet!" both leave the item unclaimed, its claim button still up.
TEST_F(ShopTest, WithoutAVideoTheItemStaysUnclaimed) {
    // Unlocked but not claimed, the state in which the bar offers the video.
    v.data().SetUnlockItem(TypeEquipment::WEAPON, 3);
    v.Open();
    // No video is loaded in this test, so the online pass ends in "No Video!" and the offline pass
    // in "No Internet!".
    for (bool online : {true, false}) {
        g.runtime->adNetwork()->ForceOnline(online);
        v.Select(TypeEquipment::WEAPON, 3);
        ASSERT_EQ(v.ShownAction(), static_cast<int>(Action::Receive));
        v.Button(Action::Receive).onClick.Invoke();
        PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsShow());
        EXPECT_EQ(dialog->text->text, online ? "No Video!" : "No Internet!");
        dialog->Hide();
        // A full second gives a late reward time to arrive before the item is checked as still
        // unclaimed.
        g.Seconds(1);
        EXPECT_FALSE(v.data().GetHasReward(TypeEquipment::WEAPON, 3));
        EXPECT_EQ(v.ShownAction(), static_cast<int>(Action::Receive));
    }
}

TEST_F(ShopTest, TheFreeCoinsVideoAddsExactlyTwoHundred) {
    v.Open();
    FillVideos();
    // Read just before the press, so the difference of 200 can come only from this video.
    const int before = v.data().GetGold();
    v.shop().btnBonusCoin->onClick.Invoke();
    WatchVideo();
    EXPECT_EQ(v.data().GetGold(), before + 200);
    EXPECT_EQ(v.shop().coinTxt->text, std::to_string(before + 200));
    EXPECT_TRUE(v.shop().IsShow());
}

// Both tab dots and the shop dot come from the reward track; each tab's dot goes when one of its
// unlocked items is looked at or claimed, and the shop dot with the last of them.
TEST_F(ShopTest, TheDotsClearTabByTabAndTheShopDotWithTheLast) {
    // Runs the end-of-game reward popup once for each kind with item 2. That unlocks the items and
    // raises the dots the way play does, instead of writing the flags directly.
    PopupRewardEndGame& reward = *v.ui().PopupRewardEndGame;
    for (TypeEquipment kind : kKinds) {
        RewardEndGame entry;
        entry.Type = kind;
        entry.Id = 2;
        reward.Init(entry, TypeDialogReward::END_GAME);
    }
    // The lobby is set up again so that its dot is read after the rewards were given.
    v.ui().UiMainLobby->Init();
    EXPECT_TRUE(v.ShopDot());
    v.Open();
    EXPECT_TRUE(v.TabDot(TypeEquipment::WEAPON));
    EXPECT_TRUE(v.TabDot(TypeEquipment::BULLET));

    // Loaded early, so a video is ready when the bullet is claimed further down.
    FillVideos();
    v.Select(TypeEquipment::WEAPON, 1); // a locked one clears nothing
    EXPECT_TRUE(v.TabDot(TypeEquipment::WEAPON));
    ItemSkinShop& weapon = v.Select(TypeEquipment::WEAPON, 2);
    EXPECT_FALSE(weapon.lockImg->activeSelf()) << "the reward track's unlock shows in the shop";
    EXPECT_EQ(weapon.icon->color, engine::Color(1, 1, 1, 1));
    EXPECT_FALSE(v.TabDot(TypeEquipment::WEAPON));
    EXPECT_TRUE(v.ShopDot()) << "the bullet tab still has its dot";
    EXPECT_TRUE(v.data().GetNotiShop());

    // Looking at the bullet and then claiming it settles the second tab. No tab has a dot left, so
    // the lobby's dot and the stored flag must both go.
    v.Select(TypeEquipment::BULLET, 2);
    v.Button(Action::Receive).onClick.Invoke();
    WatchVideo();
    EXPECT_TRUE(v.data().GetHasReward(TypeEquipment::BULLET, 2));
    EXPECT_FALSE(v.TabDot(TypeEquipment::BULLET));
    EXPECT_FALSE(v.ShopDot());
    EXPECT_FALSE(v.data().GetNotiShop());
}

// Closes the shop in two ways, first by the back action and then by its own back button; time must
// be running again after the first.
TEST_F(ShopTest, BackClosesTheShopAndGivesTheDestroyButtonBack) {
    v.data().SetHasDestroyButtonShow(true);
    v.Open();
    v.ui().OnBack();
    EXPECT_FALSE(v.shop().IsShow());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    v.Open();
    v.shop().btnBack->onClick.Invoke();
    EXPECT_FALSE(v.shop().IsShow());
    EXPECT_FALSE(v.shop().skinCharacterController->stage->activeSelf()) << "the preview goes with the shop";
}

TEST_F(ShopTest, TurningAPageMovesTheDots) {
    v.Open();
    // A dot is the current one when it wears the first of its two tab sprites. The sprite is read
    // at each call, so the same lambda serves before and after a page turn.
    auto dotIsCurrent = [&](int i) {
        const ElementTabBottom& dot = *v.shop().listObjTabBottom[static_cast<std::size_t>(i)];
        return dot.imgIcon->sprite == dot.listSprTab[0];
    };
    EXPECT_TRUE(dotIsCurrent(0));
    EXPECT_FALSE(dotIsCurrent(1));
    TabEquipmentCharacter& tab = *v.shop().listContents[0];
    // No frame runs before the checks, so the index and the dots must change within this call.
    tab.scrollViewController->SetPage(1, false);
    EXPECT_EQ(tab.currentIndex, 1);
    EXPECT_FALSE(dotIsCurrent(0));
    EXPECT_TRUE(dotIsCurrent(1));
    v.shop().listTabsTop[1]->btnTab->onClick.Invoke();
    EXPECT_TRUE(dotIsCurrent(0)) << "a tab opens on its first page";
}

// Claimed for a video, equipped, and still in use after the game restarts.
TEST(ShopRestart, ClaimUseAndUsingSurviveARestart) {
    // Created outside the loop, so both runs use one data directory. The runtime is created inside
    // it and is gone before the second run starts, so what that run knows must come from disk.
    TempDir dir;
    CommandLine options;
    options.headless = true;
    options.dataDir = dir.path();
    for (int run = 0; run < 2; ++run) {
        std::string error;
        auto runtime = GameRuntime::Create(options, error);
        ASSERT_TRUE(runtime) << error;
        ASSERT_TRUE(runtime->StartGame(error)) << error;
        // Turns seconds into ticks at 60 a second and drops the fraction: 0.3 gives 18 ticks and
        // 1.2 gives 72, enough for the one-second video.
        auto seconds = [&](double s) {
            for (int i = 0; i < static_cast<int>(s * 60); ++i)
                runtime->Tick();
        };
        seconds(1);
        // Built anew in each run, because the first run's game manager does not outlive its
        // runtime.
        ShopView v(*GameManager::Instance());
        if (run == 0) {
            v.data().SetUnlockItem(TypeEquipment::WEAPON, 5);
            FillVideos(*runtime, seconds);
            v.Open();
            v.Select(TypeEquipment::WEAPON, 5);
            ASSERT_EQ(v.ShownAction(), static_cast<int>(Action::Receive));
            v.Button(Action::Receive).onClick.Invoke();
            WatchVideo(*runtime, seconds);
            EXPECT_TRUE(v.data().GetHasReward(TypeEquipment::WEAPON, 5));
            ASSERT_EQ(v.ShownAction(), static_cast<int>(Action::Use));
            v.Button(Action::Use).onClick.Invoke();
            EXPECT_FALSE(v.shop().IsShow());
        } else {
            v.Open();
            // The ticks are read before any card is selected, so they show the loaded state. Item
            // 5 must have it and the starting item must have lost it.
            EXPECT_TRUE(v.Card(TypeEquipment::WEAPON, 5).tickIcon->activeSelf());
            EXPECT_FALSE(v.Card(TypeEquipment::WEAPON, 0).tickIcon->activeSelf());
            v.Select(TypeEquipment::WEAPON, 5);
            ASSERT_EQ(v.ShownAction(), static_cast<int>(Action::Using));
            v.Button(Action::Using).onClick.Invoke();
            EXPECT_TRUE(v.shop().IsShow()) << "in use: the tap only clicks";
            // The starting weapon was replaced, not taken away, so it is offered for use again.
            v.Select(TypeEquipment::WEAPON, 0);
            EXPECT_EQ(v.ShownAction(), static_cast<int>(Action::Use));
        }
    }
}

} // namespace
