/*
 * Reads and writes the game's saved values through the preference store. A getter passes its key
 * and starting value to the store and the matching setter writes the same key, so for these values
 * there is no copy here to keep in step. Progression works differently: GetDataLevel parses the
 * stored JSON once and hands out a shared record, and SetDataLevel has to be called to write edits
 * back, which also updates the highest level reached. Shop values use keys built from a prefix,
 * the equipment kind and, for single items, an id.
 */
#include "game/data/PlayerDataManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"

namespace {
// Flags are stored as ints; each key has its own rule for reading one back.
bool IsOne(int v) {
    // Used for the settings: only an exact 1 is on, so a stored 2 or -1 reads as off.
    return v == 1;
}
bool AboveZero(int v) {
    // A negative number reads as false here, though NotZero would take the same -1 as true.
    return v > 0;
}
bool NotZero(int v) {
    return v != 0;
}
int Flag(bool v) {
    // Writes only 1 or 0, the two values on which all three readers above agree.
    return v ? 1 : 0;
}
} // namespace

// Asks the application for the store on each call, so no reference to it is kept in the manager.
engine::Prefs& PlayerDataManager::Store() const {
    return engine::Application::prefs();
}

std::string PlayerDataManager::KindKey(std::string_view prefix, TypeEquipment type) {
    std::string key(prefix);
    key += TypeEquipmentName(type);
    return key;
}

// The id follows the kind name without a separator, so id 12 ends the key in "12". Changing this
// layout would orphan the unlock and reward flags already saved under the old keys.
std::string PlayerDataManager::ItemKey(std::string_view prefix, TypeEquipment type, int id) {
    return KindKey(prefix, type) + std::to_string(id);
}

// The returned reference stays good for the manager's lifetime, because the record is created once
// and later saves assign into the same object. Edits made through it reach the store only with
// SetDataLevel.
DataLevel& PlayerDataManager::GetDataLevel() {
    if (dataLevel_)
        return *dataLevel_;
    const std::string text = Store().GetString("DataLevel", "");
    // A key that was never saved reads as empty text, so a first start gets the default record
    // without an error being logged.
    if (text.empty()) {
        dataLevel_ = std::make_unique<DataLevel>();
        return *dataLevel_;
    }
    // Only text that is not a JSON object fails here; an object with one bad member still loads,
    // with that member at its default.
    if (auto parsed = DataLevel::FromJson(text)) {
        dataLevel_ = std::make_unique<DataLevel>(*parsed);
        return *dataLevel_;
    }
    // The stored text stays as it is until the next save replaces it. The fresh record is kept,
    // so the game manager and later readers share one record, as they do for a valid one.
    engine::Debug::EngineError(
        "the saved progression record is not valid JSON; starting from a fresh record");
    dataLevel_ = std::make_unique<DataLevel>();
    return *dataLevel_;
}

void PlayerDataManager::SetDataLevel(const DataLevel& record) {
    // A save before any read fills the cache straight from the given record, and the previously
    // stored text is then never parsed. When the caller passes the cached record itself, edited in
    // place, the copy is skipped and only the writing below remains.
    if (!dataLevel_)
        dataLevel_ = std::make_unique<DataLevel>(record);
    else if (dataLevel_.get() != &record)
        *dataLevel_ = record;
    Store().SetString("DataLevel", dataLevel_->ToJson());
    // Has to follow every save so the highest level keeps up. Saving a lower level, as on a
    // replay, leaves the mark alone.
    SetMaxLevelReached(dataLevel_->level);
}

int PlayerDataManager::GetMaxLevelReached() {
    return Store().GetInt("DataMaxLevelReached", 1);
}
// The mark never goes down: with 12 stored, passing 5 keeps 12 and passing 13 stores 13.
void PlayerDataManager::SetMaxLevelReached(int level) {
    Store().SetInt("DataMaxLevelReached", std::max(GetMaxLevelReached(), level));
}

bool PlayerDataManager::GetNextLevel() {
    return AboveZero(Store().GetInt("IS_NEXT_LEVEL", 0));
}
void PlayerDataManager::SetNextLevel(bool v) {
    Store().SetInt("IS_NEXT_LEVEL", Flag(v));
}
int PlayerDataManager::GetTime() {
    return Store().GetInt("TIME", 60);
}
void PlayerDataManager::SetTime(int s) {
    Store().SetInt("TIME", s);
}
// Kept under its own key, apart from GetTime; both start at 60, and setting one does not change
// the other.
int PlayerDataManager::GetRealTime() {
    return Store().GetInt("TIME_REAL", 60);
}
void PlayerDataManager::SetRealTime(int s) {
    Store().SetInt("TIME_REAL", s);
}
bool PlayerDataManager::GetHasHalloweenTheme() {
    return AboveZero(Store().GetInt("HALLOWEEN_THEME", 0));
}
void PlayerDataManager::SetHasHalloweenTheme(bool v) {
    Store().SetInt("HALLOWEEN_THEME", Flag(v));
}
int PlayerDataManager::GetProcessHalloweenTheme() {
    return Store().GetInt("ProcessHalloweenTheme", 0);
}
void PlayerDataManager::SetProcessHalloweenTheme(int v) {
    Store().SetInt("ProcessHalloweenTheme", v);
}
bool PlayerDataManager::GetTutHand() {
    return AboveZero(Store().GetInt("TUT_HAND", 0));
}
void PlayerDataManager::SetTutHand(bool v) {
    Store().SetInt("TUT_HAND", Flag(v));
}

int PlayerDataManager::GetCoinOffSet() {
    return Store().GetInt("OFFSET_GOLD", 0);
}
void PlayerDataManager::SetCoinOffSet(int v) {
    Store().SetInt("OFFSET_GOLD", v);
}
// A missing key reads as 6, whereas a saved 0 comes back as 0, so a count that has run down is not
// mistaken for a fresh one.
int PlayerDataManager::GetDestroyGunRewardCount() {
    return Store().GetInt("DESTROY_GUN_REWARD_COUNT", 6);
}
void PlayerDataManager::SetDestroyGunRewardCount(int v) {
    Store().SetInt("DESTROY_GUN_REWARD_COUNT", v);
}
int PlayerDataManager::GetRandomIndex() {
    return Store().GetInt("RANDOM_INDEX", 0);
}
void PlayerDataManager::SetRandomIndex(int v) {
    Store().SetInt("RANDOM_INDEX", v);
}
GunTypeName PlayerDataManager::GetCurrentGun() {
    // The bound relies on B52 being the last gun and on the values having no gaps: 4 gives B52,
    // while 5 or -1 gives Normal. A gun added after B52 needs this bound moved, or it would be
    // read back as Normal.
    const int stored = Store().GetInt("GUN_TYPE_CURRENT", 0);
    // A value from another version or a damaged store falls back to the normal gun.
    return stored >= 0 && stored <= static_cast<int>(GunTypeName::B52) ? static_cast<GunTypeName>(stored)
                                                                       : GunTypeName::Normal;
}
void PlayerDataManager::SetCurrentGun(GunTypeName g) {
    Store().SetInt("GUN_TYPE_CURRENT", static_cast<int>(g));
}
int PlayerDataManager::GetDestroyBulletAmount() {
    return Store().GetInt("DESTROY_BULLET_AMOUNT", 0);
}
void PlayerDataManager::SetDestroyBulletAmount(int v) {
    Store().SetInt("DESTROY_BULLET_AMOUNT", v);
}
// A separate number from GetDestroyBulletAmount; neither setter updates the other, so a caller
// that needs both in step writes both.
int PlayerDataManager::GetCacheDestroyBulletAmount() {
    return Store().GetInt("CACHE_DESTROY_BULLET_AMOUNT", 0);
}
void PlayerDataManager::SetCacheDestroyBulletAmount(int v) {
    Store().SetInt("CACHE_DESTROY_BULLET_AMOUNT", v);
}
bool PlayerDataManager::GetHasDestroyButtonShow() {
    return AboveZero(Store().GetInt("DESTROY_BUTTON_SHOW", 0));
}
void PlayerDataManager::SetHasDestroyButtonShow(bool v) {
    Store().SetInt("DESTROY_BUTTON_SHOW", Flag(v));
}

// The default of 1 keeps music, and likewise sound and vibration, switched on until the player's
// choice is saved.
bool PlayerDataManager::GetMusicSetting() {
    return IsOne(Store().GetInt("MUSIC_SETTING", 1));
}
void PlayerDataManager::SetMusicSetting(bool v) {
    Store().SetInt("MUSIC_SETTING", Flag(v));
}
bool PlayerDataManager::GetSoundSetting() {
    return IsOne(Store().GetInt("SOUND_SETTING", 1));
}
void PlayerDataManager::SetSoundSetting(bool v) {
    Store().SetInt("SOUND_SETTING", Flag(v));
}
bool PlayerDataManager::GetVibrationSetting() {
    return IsOne(Store().GetInt("VIBRATION_SETTING", 1));
}
void PlayerDataManager::SetVibrationSetting(bool v) {
    Store().SetInt("VIBRATION_SETTING", Flag(v));
}

int PlayerDataManager::GetGold() {
    return Store().GetInt("GOLD", 0);
}
// Stores the balance as given, negative numbers included, and raises no event. Profile::AddGold
// raises actionUITop after this call, so code that calls the setter directly leaves listeners
// unaware of the change.
void PlayerDataManager::SetGold(int v) {
    Store().SetInt("GOLD", v);
}
int PlayerDataManager::GetKey() {
    return Store().GetInt("KEY", 0);
}
void PlayerDataManager::SetKey(int v) {
    Store().SetInt("KEY", v);
}
int PlayerDataManager::GetDamageUpLevel() {
    return Store().GetInt("DAMAGE_UP_LEVEL", 0);
}
void PlayerDataManager::SetDamageUpLevel(int v) {
    Store().SetInt("DAMAGE_UP_LEVEL", v);
}
// Stored independently of the damage level: raising the level does not recompute this number, so
// the caller has to save both. The profit reward pair works the same way.
int PlayerDataManager::GetDamageCoin() {
    return Store().GetInt("DAMAGE_UP_COIN", 50);
}
void PlayerDataManager::SetDamageCoin(int v) {
    Store().SetInt("DAMAGE_UP_COIN", v);
}
int PlayerDataManager::GetProfitRewardLevel() {
    return Store().GetInt("PROFIT_REWARD_LEVEL", 0);
}
void PlayerDataManager::SetProfitRewardLevel(int v) {
    Store().SetInt("PROFIT_REWARD_LEVEL", v);
}
int PlayerDataManager::GetProfitRewardCoin() {
    return Store().GetInt("PROFIT_REWARD_COIN", 50);
}
void PlayerDataManager::SetProfitRewardCoin(int v) {
    Store().SetInt("PROFIT_REWARD_COIN", v);
}
int PlayerDataManager::GetGoldOffline() {
    return Store().GetInt("GOLD_OFFLINE", 50);
}
void PlayerDataManager::SetGoldOffline(int v) {
    Store().SetInt("GOLD_OFFLINE", v);
}
int PlayerDataManager::GetGoldOnline() {
    return Store().GetInt("GOLD_ONLINE", 500);
}
void PlayerDataManager::SetGoldOnline(int v) {
    Store().SetInt("GOLD_ONLINE", v);
}
int PlayerDataManager::GetOnlineRewardCount() {
    return Store().GetInt("ONLINE_REWARD_COUNT", 0);
}
void PlayerDataManager::SetOnlineRewardCount(int v) {
    Store().SetInt("ONLINE_REWARD_COUNT", v);
}
int PlayerDataManager::GetOnlineRewardCoin() {
    return Store().GetInt("ONLINE_REWARD_COIN", 0);
}
void PlayerDataManager::SetOnlineRewardCoin(int v) {
    Store().SetInt("ONLINE_REWARD_COIN", v);
}
float PlayerDataManager::GetFillValue() {
    return Store().GetFloat("FILL_VALUE", 0.0f);
}
void PlayerDataManager::SetFillValue(float v) {
    Store().SetFloat("FILL_VALUE", v);
}
int PlayerDataManager::GetLoopFill() {
    return Store().GetInt("LOOP_FILL", 0);
}
void PlayerDataManager::SetLoopFill(int v) {
    Store().SetInt("LOOP_FILL", v);
}
// Empty text means no time has been saved yet, so callers have to handle it before parsing. The
// text is stored and returned unchanged, with no check of its format.
std::string PlayerDataManager::GetTimeLoginOpenGift() {
    return Store().GetString("TimeLoginOpenGift", "");
}
void PlayerDataManager::SetTimeLoginOpenGift(const std::string& t) {
    Store().SetString("TimeLoginOpenGift", t);
}
std::string PlayerDataManager::GetLastTimeTakeReward() {
    return Store().GetString("LastTimeTakeReward", "");
}
void PlayerDataManager::SetLastTimeTakeReward(const std::string& t) {
    Store().SetString("LastTimeTakeReward", t);
}
int PlayerDataManager::GetNumberTakeIdleReward() {
    return Store().GetInt("NumberTakeIdleReward", 1);
}
void PlayerDataManager::SetNumberTakeIdleReward(int v) {
    Store().SetInt("NumberTakeIdleReward", v);
}

// The index is not compared with the length of the reward track, so a reader has to check it
// before using it on Datas.
int PlayerDataManager::GetCurrentIndexRewardEndGame() {
    return Store().GetInt("CurrentRewardEndGame", 0);
}
void PlayerDataManager::SetCurrentIndexRewardEndGame(int v) {
    Store().SetInt("CurrentRewardEndGame", v);
}
int PlayerDataManager::GetProcessReceiveRewardEndGame() {
    return Store().GetInt("ProcessReceiveEndGame", 3);
}
void PlayerDataManager::SetProcessReceiveRewardEndGame(int v) {
    Store().SetInt("ProcessReceiveEndGame", v);
}

// One value per equipment kind; a kind that was never saved reads as item 0.
int PlayerDataManager::GetIdItem(TypeEquipment t) {
    return Store().GetInt(KindKey("DataEquipSkin", t), 0);
}
void PlayerDataManager::SetIdItem(TypeEquipment t, int id) {
    Store().SetInt(KindKey("DataEquipSkin", t), id);
}
int PlayerDataManager::GetCacheItem(TypeEquipment t) {
    return Store().GetInt(KindKey("CacheEquipSkin", t), 0);
}
void PlayerDataManager::SetCacheItem(TypeEquipment t, int id) {
    Store().SetInt(KindKey("CacheEquipSkin", t), id);
}
// Item 0 gets no special treatment: it reads as locked until SetUnlockItem is called for it, even
// though GetIdItem returns 0 by default.
bool PlayerDataManager::GetUnlockItem(TypeEquipment t, int id) {
    return NotZero(Store().GetInt(ItemKey("DataTypeSkin", t, id), 0));
}
// Takes no flag because unlocking is one-way here; calling it again just writes the same 1.
void PlayerDataManager::SetUnlockItem(TypeEquipment t, int id) {
    Store().SetInt(ItemKey("DataTypeSkin", t, id), 1);
}
bool PlayerDataManager::GetHasReward(TypeEquipment t, int id) {
    return NotZero(Store().GetInt(ItemKey("HAS_REWARD", t, id), 0));
}
void PlayerDataManager::SetHasReward(TypeEquipment t, int id) {
    Store().SetInt(ItemKey("HAS_REWARD", t, id), 1);
}
bool PlayerDataManager::GetNotiShop() {
    return AboveZero(Store().GetInt("NOTI_SHOP", 0));
}
void PlayerDataManager::SetNotiShop(bool v) {
    Store().SetInt("NOTI_SHOP", Flag(v));
}
// Each tab has its own flag, separate from the one for the whole shop, so clearing a tab does not
// clear NOTI_SHOP.
bool PlayerDataManager::GetNotiTabShop(TypeEquipment t) {
    return AboveZero(Store().GetInt(KindKey("NOTI_TAB_SHOP", t), 0));
}
void PlayerDataManager::SetNotiTabShop(bool v, TypeEquipment t) {
    Store().SetInt(KindKey("NOTI_TAB_SHOP", t), Flag(v));
}
