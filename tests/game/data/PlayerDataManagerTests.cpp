/*
 * Exercises PlayerDataManager over a real preference store in a temporary directory, checking each
 * side against the other: values written through the manager are read raw from the store, and raw
 * values put into the store are read through the manager. The fixture builds the application
 * context, then the engine, then the manager component, and can rebuild all three over the same
 * file to act out a restart. Later tests cover the cached level record and the wallet's
 * notifications.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/data/keys/HouseKeys.h"
#include "game/data/keys/ServiceKeys.h"
#include "tests/support/TempDir.h"

namespace {

class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    // Tears down in the reverse of build order, then builds again over the same prefs.db. On the
    // first call the pointers are empty and the resets do nothing; a later call leaves the saved
    // values in place but gives a new manager with nothing cached.
    void Open() {
        data.reset();
        engineRun.reset();
        app.reset();
        app = std::make_unique<engine::ApplicationContext>(
            engine::Prefs::Open(dir.path() / "prefs.db"),
            engine::AppPaths{dir.path(), dir.path(), dir.path()});
        engineRun = std::make_unique<engine::Engine>();
        data = engine::GameObject::Create("Data")->AddComponent<PlayerDataManager>();
    }
    void TearDown() override {
        engineRun.reset();
        app.reset();
    }
    // Reaches the store beneath the manager, so a test can see the exact key and number. The
    // reference belongs to the current context and is not valid after Open().
    engine::Prefs& prefs() { return app->prefs(); }

    // Declared first and therefore destroyed last, after the context that has its store open in
    // this directory.
    TempDir dir;
    std::unique_ptr<engine::ApplicationContext> app;
    std::unique_ptr<engine::Engine> engineRun;
    engine::Ref<PlayerDataManager> data;
};

TEST_F(PlayerDataTest, FreshInstallDefaults) {
    PlayerDataManager& d = *data;
    // Flags and enums are read as int so that one table covers them; what is only a label for the
    // failure message and is not looked up.
    struct Row {
        const char* what;
        std::function<int()> read;
        int expected;
    };
    const Row rows[] = {
        {"DataMaxLevelReached", [&] { return d.GetMaxLevelReached(); }, 1},
        {"IS_NEXT_LEVEL", [&] { return int(d.GetNextLevel()); }, 0},
        {"TIME", [&] { return d.GetTime(); }, 60},
        {"TIME_REAL", [&] { return d.GetRealTime(); }, 60},
        {"HALLOWEEN_THEME", [&] { return int(d.GetHasHalloweenTheme()); }, 0},
        {"ProcessHalloweenTheme", [&] { return d.GetProcessHalloweenTheme(); }, 0},
        {"TUT_HAND", [&] { return int(d.GetTutHand()); }, 0},
        {"OFFSET_GOLD", [&] { return d.GetCoinOffSet(); }, 0},
        {"DESTROY_GUN_REWARD_COUNT", [&] { return d.GetDestroyGunRewardCount(); }, 6},
        {"RANDOM_INDEX", [&] { return d.GetRandomIndex(); }, 0},
        {"GUN_TYPE_CURRENT", [&] { return int(d.GetCurrentGun()); }, 0},
        {"DESTROY_BULLET_AMOUNT", [&] { return d.GetDestroyBulletAmount(); }, 0},
        {"CACHE_DESTROY_BULLET_AMOUNT", [&] { return d.GetCacheDestroyBulletAmount(); }, 0},
        {"DESTROY_BUTTON_SHOW", [&] { return int(d.GetHasDestroyButtonShow()); }, 0},
        {"MUSIC_SETTING", [&] { return int(d.GetMusicSetting()); }, 1},
        {"SOUND_SETTING", [&] { return int(d.GetSoundSetting()); }, 1},
        {"VIBRATION_SETTING", [&] { return int(d.GetVibrationSetting()); }, 1},
        {"GOLD", [&] { return d.GetGold(); }, 0},
        {"KEY", [&] { return d.GetKey(); }, 0},
        {"DAMAGE_UP_LEVEL", [&] { return d.GetDamageUpLevel(); }, 0},
        {"DAMAGE_UP_COIN", [&] { return d.GetDamageCoin(); }, 50},
        {"PROFIT_REWARD_LEVEL", [&] { return d.GetProfitRewardLevel(); }, 0},
        {"PROFIT_REWARD_COIN", [&] { return d.GetProfitRewardCoin(); }, 50},
        {"GOLD_OFFLINE", [&] { return d.GetGoldOffline(); }, 50},
        {"GOLD_ONLINE", [&] { return d.GetGoldOnline(); }, 500},
        {"ONLINE_REWARD_COUNT", [&] { return d.GetOnlineRewardCount(); }, 0},
        {"ONLINE_REWARD_COIN", [&] { return d.GetOnlineRewardCoin(); }, 0},
        {"LOOP_FILL", [&] { return d.GetLoopFill(); }, 0},
        {"NumberTakeIdleReward", [&] { return d.GetNumberTakeIdleReward(); }, 1},
        {"CurrentRewardEndGame", [&] { return d.GetCurrentIndexRewardEndGame(); }, 0},
        {"ProcessReceiveEndGame", [&] { return d.GetProcessReceiveRewardEndGame(); }, 3},
        {"DataEquipSkinWEAPON", [&] { return d.GetIdItem(TypeEquipment::WEAPON); }, 0},
        {"DataEquipSkinBULLET", [&] { return d.GetIdItem(TypeEquipment::BULLET); }, 0},
        {"CacheEquipSkinWEAPON", [&] { return d.GetCacheItem(TypeEquipment::WEAPON); }, 0},
        {"DataTypeSkinWEAPON3", [&] { return int(d.GetUnlockItem(TypeEquipment::WEAPON, 3)); }, 0},
        {"HAS_REWARDBULLET3", [&] { return int(d.GetHasReward(TypeEquipment::BULLET, 3)); }, 0},
        {"NOTI_SHOP", [&] { return int(d.GetNotiShop()); }, 0},
        {"NOTI_TAB_SHOPWEAPON", [&] { return int(d.GetNotiTabShop(TypeEquipment::WEAPON)); }, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.read(), r.expected) << r.what;
    EXPECT_EQ(d.GetFillValue(), 0.0f);
    EXPECT_EQ(d.GetTimeLoginOpenGift(), "");
    EXPECT_EQ(d.GetLastTimeTakeReward(), "");
    EXPECT_EQ(d.GetDataLevel(), DataLevel{});
    EXPECT_EQ(d.ListRandomAmountEnemy, (std::vector<int32_t>{3, 4, 5, 6}));
    // Comes after all the reads, so a getter that stored its default on a miss would leave an
    // entry here.
    EXPECT_TRUE(prefs().All().empty()) << "reading defaults writes nothing";
}

// Each named write lands on its own key and reads back through its own getter.
TEST_F(PlayerDataTest, NamedWritesLandOnTheirKeys) {
    PlayerDataManager& d = *data;
    struct Row {
        const char* key;
        std::function<void(int)> write;
        std::function<int()> read;
    };
    const Row rows[] = {
        {"TIME", [&](int v) { d.SetTime(v); }, [&] { return d.GetTime(); }},
        {"TIME_REAL", [&](int v) { d.SetRealTime(v); }, [&] { return d.GetRealTime(); }},
        {"ProcessHalloweenTheme", [&](int v) { d.SetProcessHalloweenTheme(v); },
         [&] { return d.GetProcessHalloweenTheme(); }},
        {"OFFSET_GOLD", [&](int v) { d.SetCoinOffSet(v); }, [&] { return d.GetCoinOffSet(); }},
        {"DESTROY_GUN_REWARD_COUNT", [&](int v) { d.SetDestroyGunRewardCount(v); },
         [&] { return d.GetDestroyGunRewardCount(); }},
        {"RANDOM_INDEX", [&](int v) { d.SetRandomIndex(v); }, [&] { return d.GetRandomIndex(); }},
        {"GUN_TYPE_CURRENT", [&](int v) { d.SetCurrentGun(static_cast<GunTypeName>(v % 5)); },
         [&] { return int(d.GetCurrentGun()); }},
        {"DESTROY_BULLET_AMOUNT", [&](int v) { d.SetDestroyBulletAmount(v); },
         [&] { return d.GetDestroyBulletAmount(); }},
        {"CACHE_DESTROY_BULLET_AMOUNT", [&](int v) { d.SetCacheDestroyBulletAmount(v); },
         [&] { return d.GetCacheDestroyBulletAmount(); }},
        {"GOLD", [&](int v) { d.SetGold(v); }, [&] { return d.GetGold(); }},
        {"KEY", [&](int v) { d.SetKey(v); }, [&] { return d.GetKey(); }},
        {"DAMAGE_UP_LEVEL", [&](int v) { d.SetDamageUpLevel(v); }, [&] { return d.GetDamageUpLevel(); }},
        {"DAMAGE_UP_COIN", [&](int v) { d.SetDamageCoin(v); }, [&] { return d.GetDamageCoin(); }},
        {"PROFIT_REWARD_LEVEL", [&](int v) { d.SetProfitRewardLevel(v); },
         [&] { return d.GetProfitRewardLevel(); }},
        {"PROFIT_REWARD_COIN", [&](int v) { d.SetProfitRewardCoin(v); },
         [&] { return d.GetProfitRewardCoin(); }},
        {"GOLD_OFFLINE", [&](int v) { d.SetGoldOffline(v); }, [&] { return d.GetGoldOffline(); }},
        {"GOLD_ONLINE", [&](int v) { d.SetGoldOnline(v); }, [&] { return d.GetGoldOnline(); }},
        {"ONLINE_REWARD_COUNT", [&](int v) { d.SetOnlineRewardCount(v); },
         [&] { return d.GetOnlineRewardCount(); }},
        {"ONLINE_REWARD_COIN", [&](int v) { d.SetOnlineRewardCoin(v); },
         [&] { return d.GetOnlineRewardCoin(); }},
        {"LOOP_FILL", [&](int v) { d.SetLoopFill(v); }, [&] { return d.GetLoopFill(); }},
        {"NumberTakeIdleReward", [&](int v) { d.SetNumberTakeIdleReward(v); },
         [&] { return d.GetNumberTakeIdleReward(); }},
        {"CurrentRewardEndGame", [&](int v) { d.SetCurrentIndexRewardEndGame(v); },
         [&] { return d.GetCurrentIndexRewardEndGame(); }},
        {"ProcessReceiveEndGame", [&](int v) { d.SetProcessReceiveRewardEndGame(v); },
         [&] { return d.GetProcessReceiveRewardEndGame(); }},
        {"DataEquipSkinBULLET", [&](int v) { d.SetIdItem(TypeEquipment::BULLET, v); },
         [&] { return d.GetIdItem(TypeEquipment::BULLET); }},
        {"CacheEquipSkinBULLET", [&](int v) { d.SetCacheItem(TypeEquipment::BULLET, v); },
         [&] { return d.GetCacheItem(TypeEquipment::BULLET); }},
    };
    // Distinct values, so a write that lands on another row's key shows.
    int value = 101;
    // All writes finish before the first read. Were TIME and TIME_REAL to share a key, the 102
    // written second would replace the 101 and the TIME row would fail.
    for (const Row& r : rows)
        r.write(value++);
    value = 101;
    for (const Row& r : rows) {
        // The gun row wraps its value into 0 to 4 before the cast, so the expectation has to do
        // the same: it is the seventh row, gets 107 and stores 2.
        const int stored = std::string(r.key) == "GUN_TYPE_CURRENT" ? value % 5 : value;
        // No row stores -1, so a write that went to another key shows up as the fallback.
        EXPECT_EQ(prefs().GetInt(r.key, -1), stored) << r.key;
        EXPECT_EQ(r.read(), stored) << r.key;
        ++value;
    }

    d.SetFillValue(0.25f);
    d.SetTimeLoginOpenGift("2027-01-01T10:00:00");
    d.SetLastTimeTakeReward("2027-01-02T11:00:00");
    EXPECT_EQ(prefs().GetFloat("FILL_VALUE", -1), 0.25f);
    EXPECT_EQ(prefs().GetString("TimeLoginOpenGift"), "2027-01-01T10:00:00");
    EXPECT_EQ(prefs().GetString("LastTimeTakeReward"), "2027-01-02T11:00:00");

    const std::pair<const char*, std::function<void(bool)>> flags[] = {
        {"IS_NEXT_LEVEL", [&](bool v) { d.SetNextLevel(v); }},
        {"HALLOWEEN_THEME", [&](bool v) { d.SetHasHalloweenTheme(v); }},
        {"TUT_HAND", [&](bool v) { d.SetTutHand(v); }},
        {"DESTROY_BUTTON_SHOW", [&](bool v) { d.SetHasDestroyButtonShow(v); }},
        {"MUSIC_SETTING", [&](bool v) { d.SetMusicSetting(v); }},
        {"SOUND_SETTING", [&](bool v) { d.SetSoundSetting(v); }},
        {"VIBRATION_SETTING", [&](bool v) { d.SetVibrationSetting(v); }},
        {"NOTI_SHOP", [&](bool v) { d.SetNotiShop(v); }},
        {"NOTI_TAB_SHOPWEAPON", [&](bool v) { d.SetNotiTabShop(v, TypeEquipment::WEAPON); }},
    };
    for (const auto& [key, write] : flags) {
        write(true);
        EXPECT_EQ(prefs().GetInt(key, -1), 1) << key;
        // Turning a flag off has to store 0 and not drop the key: the music, sound and vibration
        // flags default to on, so a missing key would read as true again.
        write(false);
        EXPECT_EQ(prefs().GetInt(key, -1), 0) << key;
    }
}

// Each raw value is one on which the rules disagree: 2 is off under "is 1" but on under "above 0",
// while -1 and -3 are off under "above 0" but on under "not 0".
TEST_F(PlayerDataTest, FlagsReadBackByTheirOwnRule) {
    prefs().SetInt("MUSIC_SETTING", 2); // "is 1"
    prefs().SetInt("NOTI_SHOP", 2);     // "above 0"
    prefs().SetInt("IS_NEXT_LEVEL", -1);
    prefs().SetInt("DataTypeSkinBULLET4", -3); // "not 0"
    EXPECT_FALSE(data->GetMusicSetting());
    EXPECT_TRUE(data->GetNotiShop());
    EXPECT_FALSE(data->GetNextLevel());
    EXPECT_TRUE(data->GetUnlockItem(TypeEquipment::BULLET, 4));
    data->SetMusicSetting(false);
    EXPECT_EQ(prefs().GetInt("MUSIC_SETTING", 9), 0);
}

// Family keys are joined from a base name, a kind and an id, so the test varies one part at a time
// and expects the neighbours to keep their default.
TEST_F(PlayerDataTest, KeyFamiliesNeverCollide) {
    data->SetUnlockItem(TypeEquipment::BULLET, 7);
    EXPECT_TRUE(prefs().HasKey("DataTypeSkinBULLET7"));
    EXPECT_FALSE(data->GetUnlockItem(TypeEquipment::WEAPON, 7));
    EXPECT_FALSE(data->GetHasReward(TypeEquipment::BULLET, 7)) << "unlocked is not claimed";
    data->SetHasReward(TypeEquipment::BULLET, 7);
    EXPECT_TRUE(prefs().HasKey("HAS_REWARDBULLET7"));
    data->SetIdItem(TypeEquipment::WEAPON, 2);
    data->SetCacheItem(TypeEquipment::WEAPON, 5);
    EXPECT_EQ(data->GetIdItem(TypeEquipment::BULLET), 0);
    EXPECT_EQ(data->GetIdItem(TypeEquipment::WEAPON), 2);
    EXPECT_EQ(data->GetCacheItem(TypeEquipment::WEAPON), 5);
    data->SetNotiTabShop(true, TypeEquipment::BULLET);
    EXPECT_TRUE(prefs().HasKey("NOTI_TAB_SHOPBULLET"));
    EXPECT_FALSE(data->GetNotiTabShop(TypeEquipment::WEAPON));

    // The families other code keeps, through the same declared keys.
    data->Set(keys::kItemRoomLevel, 3, 12);
    // The value comes before the suffix in Set: 3 is stored under id 12. Swapped arguments would
    // have written ItemRoom3.
    EXPECT_EQ(prefs().GetInt("ItemRoom12", -1), 3);
    // ItemRoom1 is a prefix of ItemRoom12, yet id 1 still reads its own default.
    EXPECT_EQ(data->Get(keys::kItemRoomLevel, 1), 0);
    data->Set(keys::kRevenueAd, 0.5f, "banner");
    EXPECT_EQ(prefs().GetFloat("revenueAdbanner", -1), 0.5f);
    EXPECT_EQ(data->Get(keys::kRevenueAd, "interstitial"), 0.0f);
}

TEST_F(PlayerDataTest, RecordIsCachedSavedAndNeverLowersTheMaximum) {
    // A reference into the manager's cache, so the edits below change the cached record before it
    // is saved.
    DataLevel& r = data->GetDataLevel();
    EXPECT_EQ(&r, &data->GetDataLevel()) << "cached";
    r.level = 9;
    const auto commitsBefore = prefs().GetStats().commits;
    data->SetDataLevel(r);
    // One commit for both keys means the store cannot be left with a new record beside an old
    // maximum.
    EXPECT_EQ(prefs().GetStats().commits, commitsBefore + 1) << "the record and its maximum commit as one";
    EXPECT_EQ(prefs().GetInt("DataMaxLevelReached", 1), 9);
    r.level = 4;
    data->SetDataLevel(r);
    EXPECT_EQ(prefs().GetInt("DataMaxLevelReached", 1), 9);
    EXPECT_EQ(prefs().GetString("DataLevel"), r.ToJson());
    // Reopening discards the cache, so the 4 read next must come from the saved text. r refers to
    // the old manager's record and must not be used after this.
    Open();
    EXPECT_EQ(data->GetDataLevel().level, 4);
}

// The unclosed array cannot be parsed as a record. The getter falls back to a default one without
// writing it, so the stored text survives the read.
TEST_F(PlayerDataTest, InvalidStoredRecordGivesAFreshOneAndKeepsTheText) {
    prefs().SetString("DataLevel", "[1,2");
    EXPECT_EQ(data->GetDataLevel(), DataLevel{});
    EXPECT_EQ(prefs().GetString("DataLevel"), "[1,2");
}

TEST_F(PlayerDataTest, WalletNotifiesAsSpecified) {
    Profile wallet(data.get());
    std::vector<TypeItem> heard;
    // With no listener attached the balances still change, which gives the starting 10 gold and 1
    // key for the sums below.
    wallet.AddGold(10, "none listening");
    wallet.AddKey(1, "none listening");
    EXPECT_EQ(wallet.GetGold(), 10);
    EXPECT_EQ(wallet.GetKey(), 1);
    auto id = data->actionUITop.AddListener([&](TypeItem t) {
        heard.push_back(t);
        // Runs inside the notification, so the balance must be stored before listeners are called.
        // The fixed numbers hold because both coin calls come at 10 - 300 = -290 and the one key
        // call at 1 + 1 = 2.
        EXPECT_EQ(t == TypeItem::Coin ? wallet.GetGold() : wallet.GetKey(), t == TypeItem::Coin ? -290 : 2)
            << "listeners see the new balance";
    });
    wallet.AddGold(-300, "spend");
    // Adding zero gold still notifies, and a negative balance is kept, not raised to zero.
    wallet.AddGold(0, "zero");
    EXPECT_EQ(wallet.GetGold(), -290);
    // Of the three key changes only the +1 notifies; +3 and -2 change the balance silently, giving
    // 1 + 1 + 3 - 2 = 3.
    wallet.AddKey(1, "one");
    wallet.AddKey(3, "three");
    wallet.AddKey(-2, "minus");
    EXPECT_EQ(wallet.GetKey(), 3);
    EXPECT_EQ(heard, (std::vector<TypeItem>{TypeItem::Coin, TypeItem::Coin, TypeItem::Key}));
    // The listener captures heard by reference and is removed by its id; the later gold change
    // then leaves the count at 3.
    data->actionUITop.RemoveListener(id);
    wallet.AddGold(5, "after");
    EXPECT_EQ(heard.size(), 3u);
}

} // namespace
