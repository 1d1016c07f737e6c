/*
 * Turns typed getters and setters into reads and writes of the application's preference store,
 * with each key's declaration supplying the name and default. Nearly all accessors are one-line
 * forwards to the Get and Set overloads, which convert to the int, float or string the store
 * holds. The progression record takes a longer path: it is parsed on first use, shared by
 * reference, and written back through SetDataLevel together with the highest level reached. The
 * other values are fetched again on each call, so they need no loading step.
 */
#include "game/data/PlayerDataManager.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "game/data/SharedDataAssets.h"
#include "game/data/keys/ProgressKeys.h"
#include "game/data/keys/RewardKeys.h"
#include "game/data/keys/SettingsKeys.h"
#include "game/data/keys/ShopKeys.h"
#include "game/data/keys/WalletKeys.h"

// Asks the application for its store on each call instead of keeping a pointer, so this object has
// nothing to set up before its first read.
engine::Prefs& PlayerDataManager::Store() const {
    return engine::Application::prefs();
}

int PlayerDataManager::ReadInt(std::string_view key, int def) const {
    return Store().GetInt(key, def);
}
void PlayerDataManager::WriteInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
float PlayerDataManager::ReadFloat(std::string_view key, float def) const {
    return Store().GetFloat(key, def);
}
void PlayerDataManager::WriteFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

// The key's range is applied on reading, so an out-of-range number already in the store reaches
// callers as the nearest limit. The clamp needs min to be no greater than max in the key's
// declaration.
int PlayerDataManager::Get(const keys::IntKey<>& key) const {
    return std::clamp(ReadInt(key.name, key.def), key.min, key.max);
}
// Writes the value as given; the range takes effect when Get reads it back.
void PlayerDataManager::Set(const keys::IntKey<>& key, int value) {
    WriteInt(key.name, value);
}
float PlayerDataManager::Get(const keys::FloatKey<>& key) const {
    return ReadFloat(key.name, key.def);
}
void PlayerDataManager::Set(const keys::FloatKey<>& key, float value) {
    WriteFloat(key.name, value);
}
// A text key may be declared with a null default. It is replaced by empty text here, because a
// std::string must not be built from a null pointer.
std::string PlayerDataManager::Get(const keys::TextKey<>& key) const {
    return Store().GetString(key.name, key.def ? key.def : "");
}
void PlayerDataManager::Set(const keys::TextKey<>& key, std::string_view value) {
    Store().SetString(key.name, value);
}
// Flags are stored as integers. The key's own read rule decides which numbers count as true, so it
// has to be passed along with the stored value.
bool PlayerDataManager::Get(const keys::FlagKey<>& key) const {
    return keys::ReadFlag(key.read, ReadInt(key.name, key.def));
}
// Writing takes no rule from the key: every flag is stored in the one form StoreFlag gives.
void PlayerDataManager::Set(const keys::FlagKey<>& key, bool value) {
    WriteInt(key.name, keys::StoreFlag(value));
}

// The callback can use the ordinary setters, since they write to the same store the transaction is
// opened on.
void PlayerDataManager::Together(const std::function<void()>& writes) {
    Store().Transaction(writes);
}

// Loads the record on the first call and returns the same object from then on. Callers get a
// mutable reference, so their edits are seen at once by other holders but reach the store only
// through SetDataLevel.
DataLevel& PlayerDataManager::GetDataLevel() {
    if (dataLevel_)
        return *dataLevel_;
    const std::string text = Get(keys::kDataLevel);
    // Nothing saved yet is a normal first start, so a default record is made without logging an
    // error.
    if (text.empty()) {
        dataLevel_ = std::make_unique<DataLevel>();
        return *dataLevel_;
    }
    // Values are brought into range before the record is cached, so no reader sees the raw stored
    // numbers.
    if (auto parsed = DataLevel::FromJson(text)) {
        parsed->ClampToRange();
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

// Accepts either a separate record or the very one GetDataLevel returned. A separate record is
// copied into the existing object rather than replacing it, which keeps references handed out
// earlier valid. When the caller passes the cached record itself, its edits are already in place
// and the copy is skipped. Memory is updated before the store is written.
void PlayerDataManager::SetDataLevel(const DataLevel& record) {
    if (!dataLevel_)
        dataLevel_ = std::make_unique<DataLevel>(record);
    else if (dataLevel_.get() != &record)
        *dataLevel_ = record;
    // The record and the highest level it reached are saved as one.
    Together([this] {
        // Serialises the cached copy, not the parameter; both hold the same values by this point.
        Set(keys::kDataLevel, dataLevel_->ToJson());
        // Passes through the maximum, so saving a record with a lower level leaves the highest one
        // alone.
        SetMaxLevelReached(dataLevel_->level);
    });
}

int PlayerDataManager::GetMaxLevelReached() {
    return Get(keys::kMaxLevelReached);
}
// Can only raise the stored value: with 12 saved, passing 9 keeps 12 and passing 13 stores 13.
void PlayerDataManager::SetMaxLevelReached(int level) {
    Set(keys::kMaxLevelReached, std::max(GetMaxLevelReached(), level));
}

bool PlayerDataManager::GetNextLevel() {
    return Get(keys::kNextLevel);
}
void PlayerDataManager::SetNextLevel(bool v) {
    Set(keys::kNextLevel, v);
}
int PlayerDataManager::GetTime() {
    return Get(keys::kTime);
}
void PlayerDataManager::SetTime(int s) {
    Set(keys::kTime, s);
}
int PlayerDataManager::GetRealTime() {
    return Get(keys::kRealTime);
}
void PlayerDataManager::SetRealTime(int s) {
    Set(keys::kRealTime, s);
}
bool PlayerDataManager::GetHasHalloweenTheme() {
    return Get(keys::kHalloweenTheme);
}
void PlayerDataManager::SetHasHalloweenTheme(bool v) {
    Set(keys::kHalloweenTheme, v);
}
int PlayerDataManager::GetProcessHalloweenTheme() {
    return Get(keys::kProcessHalloweenTheme);
}
void PlayerDataManager::SetProcessHalloweenTheme(int v) {
    Set(keys::kProcessHalloweenTheme, v);
}
bool PlayerDataManager::GetTutHand() {
    return Get(keys::kTutHand);
}
void PlayerDataManager::SetTutHand(bool v) {
    Set(keys::kTutHand, v);
}

int PlayerDataManager::GetCoinOffSet() {
    return Get(keys::kCoinOffset);
}
void PlayerDataManager::SetCoinOffSet(int v) {
    Set(keys::kCoinOffset, v);
}
int PlayerDataManager::GetDestroyGunRewardCount() {
    return Get(keys::kDestroyGunRewardCount);
}
void PlayerDataManager::SetDestroyGunRewardCount(int v) {
    Set(keys::kDestroyGunRewardCount, v);
}
int PlayerDataManager::GetRandomIndex() {
    return Get(keys::kRandomIndex);
}
void PlayerDataManager::SetRandomIndex(int v) {
    Set(keys::kRandomIndex, v);
}
// The integer is checked before the cast, so callers can switch on the result. If the read gives 4
// the result is B52; 5 or -1 gives Normal. The upper bound names the last enumerator, so a gun
// added after B52 must move it.
GunTypeName PlayerDataManager::GetCurrentGun() {
    const int stored = Get(keys::kCurrentGun);
    // A value from another version or a damaged store falls back to the normal gun.
    return stored >= 0 && stored <= static_cast<int>(GunTypeName::B52) ? static_cast<GunTypeName>(stored)
                                                                       : GunTypeName::Normal;
}
void PlayerDataManager::SetCurrentGun(GunTypeName g) {
    Set(keys::kCurrentGun, static_cast<int>(g));
}
int PlayerDataManager::GetDestroyBulletAmount() {
    return Get(keys::kDestroyBulletAmount);
}
void PlayerDataManager::SetDestroyBulletAmount(int v) {
    Set(keys::kDestroyBulletAmount, v);
}
int PlayerDataManager::GetCacheDestroyBulletAmount() {
    return Get(keys::kCacheDestroyBulletAmount);
}
void PlayerDataManager::SetCacheDestroyBulletAmount(int v) {
    Set(keys::kCacheDestroyBulletAmount, v);
}
bool PlayerDataManager::GetHasDestroyButtonShow() {
    return Get(keys::kDestroyButtonShow);
}
void PlayerDataManager::SetHasDestroyButtonShow(bool v) {
    Set(keys::kDestroyButtonShow, v);
}

bool PlayerDataManager::GetMusicSetting() {
    return Get(keys::kMusicSetting);
}
void PlayerDataManager::SetMusicSetting(bool v) {
    Set(keys::kMusicSetting, v);
}
bool PlayerDataManager::GetSoundSetting() {
    return Get(keys::kSoundSetting);
}
void PlayerDataManager::SetSoundSetting(bool v) {
    Set(keys::kSoundSetting, v);
}
bool PlayerDataManager::GetVibrationSetting() {
    return Get(keys::kVibrationSetting);
}
void PlayerDataManager::SetVibrationSetting(bool v) {
    Set(keys::kVibrationSetting, v);
}

int PlayerDataManager::GetGold() {
    return Get(keys::kGold);
}
// Stores an absolute balance, not a change, and does not raise actionUITop. Code that calls this
// directly has to notify the top bar itself.
void PlayerDataManager::SetGold(int v) {
    Set(keys::kGold, v);
}
int PlayerDataManager::GetKey() {
    return Get(keys::kKey);
}
void PlayerDataManager::SetKey(int v) {
    Set(keys::kKey, v);
}
int PlayerDataManager::GetDamageUpLevel() {
    return Get(keys::kDamageUpLevel);
}
void PlayerDataManager::SetDamageUpLevel(int v) {
    Set(keys::kDamageUpLevel, v);
}
int PlayerDataManager::GetDamageCoin() {
    return Get(keys::kDamageUpCoin);
}
void PlayerDataManager::SetDamageCoin(int v) {
    Set(keys::kDamageUpCoin, v);
}
int PlayerDataManager::GetProfitRewardLevel() {
    return Get(keys::kProfitRewardLevel);
}
void PlayerDataManager::SetProfitRewardLevel(int v) {
    Set(keys::kProfitRewardLevel, v);
}
int PlayerDataManager::GetProfitRewardCoin() {
    return Get(keys::kProfitRewardCoin);
}
void PlayerDataManager::SetProfitRewardCoin(int v) {
    Set(keys::kProfitRewardCoin, v);
}
int PlayerDataManager::GetGoldOffline() {
    return Get(keys::kGoldOffline);
}
void PlayerDataManager::SetGoldOffline(int v) {
    Set(keys::kGoldOffline, v);
}
int PlayerDataManager::GetGoldOnline() {
    return Get(keys::kGoldOnline);
}
void PlayerDataManager::SetGoldOnline(int v) {
    Set(keys::kGoldOnline, v);
}
int PlayerDataManager::GetOnlineRewardCount() {
    return Get(keys::kOnlineRewardCount);
}
void PlayerDataManager::SetOnlineRewardCount(int v) {
    Set(keys::kOnlineRewardCount, v);
}
int PlayerDataManager::GetOnlineRewardCoin() {
    return Get(keys::kOnlineRewardCoin);
}
void PlayerDataManager::SetOnlineRewardCoin(int v) {
    Set(keys::kOnlineRewardCoin, v);
}
float PlayerDataManager::GetFillValue() {
    return Get(keys::kFillValue);
}
// Stored as given, and float keys have no clamp on reading either, so the caller keeps the value
// in its range.
void PlayerDataManager::SetFillValue(float v) {
    Set(keys::kFillValue, v);
}
int PlayerDataManager::GetLoopFill() {
    return Get(keys::kLoopFill);
}
void PlayerDataManager::SetLoopFill(int v) {
    Set(keys::kLoopFill, v);
}
std::string PlayerDataManager::GetTimeLoginOpenGift() {
    return Get(keys::kTimeLoginOpenGift);
}
// The time is kept as plain text and not parsed or checked here; writer and reader must agree on
// its format.
void PlayerDataManager::SetTimeLoginOpenGift(const std::string& t) {
    Set(keys::kTimeLoginOpenGift, t);
}
std::string PlayerDataManager::GetLastTimeTakeReward() {
    return Get(keys::kLastTimeTakeReward);
}
void PlayerDataManager::SetLastTimeTakeReward(const std::string& t) {
    Set(keys::kLastTimeTakeReward, t);
}
int PlayerDataManager::GetNumberTakeIdleReward() {
    return Get(keys::kNumberTakeIdleReward);
}
void PlayerDataManager::SetNumberTakeIdleReward(int v) {
    Set(keys::kNumberTakeIdleReward, v);
}

int PlayerDataManager::GetCurrentIndexRewardEndGame() {
    return Get(keys::kCurrentRewardEndGame);
}
// The index is not compared with the reward list here. TakeRewardTrackStep does that and writes 0
// when the index falls outside.
void PlayerDataManager::SetCurrentIndexRewardEndGame(int v) {
    Set(keys::kCurrentRewardEndGame, v);
}
int PlayerDataManager::GetProcessReceiveRewardEndGame() {
    return Get(keys::kProcessReceiveEndGame);
}
// TakeRewardTrackStep stores the old count plus one, then overwrites it with 0 on the step that
// makes the offer.
void PlayerDataManager::SetProcessReceiveRewardEndGame(int v) {
    Set(keys::kProcessReceiveEndGame, v);
}

// The kind completes the key's name, so weapon and bullet each have their own saved id. This goes
// through the header's template overload, which returns the number without clamping.
int PlayerDataManager::GetIdItem(TypeEquipment t) {
    return Get(keys::kEquippedItem, t);
}
void PlayerDataManager::SetIdItem(TypeEquipment t, int id) {
    Set(keys::kEquippedItem, id, t);
}
int PlayerDataManager::GetCacheItem(TypeEquipment t) {
    return Get(keys::kCachedItem, t);
}
void PlayerDataManager::SetCacheItem(TypeEquipment t, int id) {
    Set(keys::kCachedItem, id, t);
}
bool PlayerDataManager::GetUnlockItem(TypeEquipment t, int id) {
    return Get(keys::kItemUnlocked, t, id);
}
// Takes no flag because it only ever writes true; an unlock is not undone through this method.
void PlayerDataManager::SetUnlockItem(TypeEquipment t, int id) {
    Set(keys::kItemUnlocked, true, t, id);
}
bool PlayerDataManager::GetHasReward(TypeEquipment t, int id) {
    return Get(keys::kItemClaimed, t, id);
}
// One-way like SetUnlockItem, but under a separate key, so unlocked and claimed are tracked
// independently for the same item.
void PlayerDataManager::SetHasReward(TypeEquipment t, int id) {
    Set(keys::kItemClaimed, true, t, id);
}
bool PlayerDataManager::GetNotiShop() {
    return Get(keys::kNotiShop);
}
void PlayerDataManager::SetNotiShop(bool v) {
    Set(keys::kNotiShop, v);
}
bool PlayerDataManager::GetNotiTabShop(TypeEquipment t) {
    return Get(keys::kNotiTabShop, t);
}
// The value comes before the kind, following the order of the family Set, where name parts go
// last.
void PlayerDataManager::SetNotiTabShop(bool v, TypeEquipment t) {
    Set(keys::kNotiTabShop, v, t);
}

// Lists the members described to the engine by name. The strings are separate from the C++
// identifiers, so renaming a member does not change its described name. The cached record and the
// event are left out.
void PlayerDataManager::Describe(engine::Fields<PlayerDataManager>& f) {
    f.Field("DataTexture", &PlayerDataManager::DataTexture);
    f.Field("DataRewardEndGame", &PlayerDataManager::DataRewardEndGame);
    f.Field("DataBrokenAnim", &PlayerDataManager::DataBrokenAnim);
    f.Field("DataEmojiType", &PlayerDataManager::DataEmojiType);
    f.Field("DataGunItemReward", &PlayerDataManager::DataGunItemReward);
    f.Field("DataTypeEnemyIcon", &PlayerDataManager::DataTypeEnemyIcon);
    f.Field("ListRandomAmountEnemy", &PlayerDataManager::ListRandomAmountEnemy);
}
