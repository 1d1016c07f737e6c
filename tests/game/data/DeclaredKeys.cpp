/*
 * Gathers the declared save keys into one table that gives each key's area, name, shape, value
 * type and default as text. An overload for each kind of key turns its declaration into a row,
 * Build lists the keys by hand, and AllKeys hands out the finished table. A key declared in one of
 * the headers appears in the table only if it also has a line in Build.
 */
#include "tests/game/data/DeclaredKeys.h"

#include <cstdio>

#include "game/data/keys/HouseKeys.h"
#include "game/data/keys/ProgressKeys.h"
#include "game/data/keys/RewardKeys.h"
#include "game/data/keys/ServiceKeys.h"
#include "game/data/keys/SettingsKeys.h"
#include "game/data/keys/ShopKeys.h"
#include "game/data/keys/WalletKeys.h"

namespace keys {

namespace {

// %g drops trailing zeros, so 1.0 gives "1" and 0.5 gives "0.5". It keeps six significant digits,
// which fits easily in 32 characters.
std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Flags are stored as integers and differ in how they are read. A stored 2 is not set for "is 1"
// but is set for the other two; a stored -1 is set only for "not 0". The final return covers a
// value outside the enum.
std::string FlagType(FlagRead read) {
    switch (read) {
    case FlagRead::IsOne:
        return "flag is 1";
    case FlagRead::AboveZero:
        return "flag above 0";
    case FlagRead::NotZero:
        return "flag not 0";
    }
    return "flag";
}

// The compiler takes the shape S from the key's own type, so a row cannot disagree with its
// declaration. The four overloads differ only in type text and in how the default is printed.
template <KeyShape S> KeyInfo Info(std::string_view area, const IntKey<S>& k) {
    return {area, k.name, S, "int", std::to_string(k.def)};
}
template <KeyShape S> KeyInfo Info(std::string_view area, const FloatKey<S>& k) {
    return {area, k.name, S, "float", FloatText(k.def)};
}
// A text key may have no default of its own. A null one is shown as "reader's", which also avoids
// building a string from a null pointer.
template <KeyShape S> KeyInfo Info(std::string_view area, const TextKey<S>& k) {
    return {area, k.name, S, "text", k.def ? k.def : "reader's"};
}
// The type text comes from the key's read mode, so two flags with the same default can still
// differ in the table.
template <KeyShape S> KeyInfo Info(std::string_view area, const FlagKey<S>& k) {
    return {area, k.name, S, FlagType(k.read), std::to_string(k.def)};
}

// Rows keep the order written here, grouped by area. The area is typed by hand and not taken from
// the key, so a new line needs the right one.
std::vector<KeyInfo> Build() {
    return {
        Info("progress", kDataLevel),
        Info("progress", kMaxLevelReached),
        Info("progress", kNextLevel),
        Info("progress", kTime),
        Info("progress", kRealTime),
        Info("progress", kHalloweenTheme),
        Info("progress", kProcessHalloweenTheme),
        Info("progress", kTutHand),
        Info("progress", kIsFirst),

        Info("wallet", kGold),
        Info("wallet", kKey),
        Info("wallet", kDamageUpLevel),
        Info("wallet", kDamageUpCoin),
        Info("wallet", kProfitRewardLevel),
        Info("wallet", kProfitRewardCoin),

        Info("settings", kMusicSetting),
        Info("settings", kSoundSetting),
        Info("settings", kVibrationSetting),

        Info("rewards", kCoinOffset),
        Info("rewards", kDestroyGunRewardCount),
        Info("rewards", kRandomIndex),
        Info("rewards", kCurrentGun),
        Info("rewards", kDestroyBulletAmount),
        Info("rewards", kCacheDestroyBulletAmount),
        Info("rewards", kDestroyButtonShow),
        Info("rewards", kGoldOffline),
        Info("rewards", kGoldOnline),
        Info("rewards", kOnlineRewardCount),
        Info("rewards", kOnlineRewardCoin),
        Info("rewards", kFillValue),
        Info("rewards", kLoopFill),
        Info("rewards", kTimeLoginOpenGift),
        Info("rewards", kLastTimeTakeReward),
        Info("rewards", kNumberTakeIdleReward),
        Info("rewards", kCurrentRewardEndGame),
        Info("rewards", kProcessReceiveEndGame),
        Info("rewards", kShowRate),

        Info("shop", kEquippedItem),
        Info("shop", kCachedItem),
        Info("shop", kItemUnlocked),
        Info("shop", kItemClaimed),
        Info("shop", kNotiShop),
        Info("shop", kNotiTabShop),

        Info("house", kItemRoomLevel),

        Info("services", kFirstUseJoystick),
        Info("services", kRevenueAd),
        Info("services", kTimeLoginCheckRev),
        Info("services", kPromoJsonCache),
        Info("services", kPromoVersion),
        Info("services", kNotiIdOpenApp),
        Info("services", kNotiIdSpin),
    };
}

} // namespace

// The table is built on the first call and kept until the program ends, so the reference stays
// valid and later calls do no work. Initialising a local static is thread-safe in C++.
const std::vector<KeyInfo>& AllKeys() {
    static const std::vector<KeyInfo> table = Build();
    return table;
}

} // namespace keys
