/*
 * Declares the names, types and defaults under which reward progress is saved, as compile-time
 * constants; nothing is read or written here. The int keys name no limits, so they keep IntKey's
 * full int range and the clamp never alters a stored number.
 */
#pragma once

#include "game/data/keys/SavedKey.h"

// Win reward, destroy gun, timed rewards and end-of-level rewards.
namespace keys {

inline constexpr IntKey<> kCoinOffset{"OFFSET_GOLD", 0};
inline constexpr IntKey<> kDestroyGunRewardCount{"DESTROY_GUN_REWARD_COUNT", 6};
inline constexpr IntKey<> kRandomIndex{"RANDOM_INDEX", 0};
inline constexpr IntKey<> kCurrentGun{"GUN_TYPE_CURRENT", 0}; // a GunTypeName
inline constexpr IntKey<> kDestroyBulletAmount{"DESTROY_BULLET_AMOUNT", 0};
inline constexpr IntKey<> kCacheDestroyBulletAmount{"CACHE_DESTROY_BULLET_AMOUNT", 0};
// AboveZero makes a stored 0 or negative number read as false.
inline constexpr FlagKey<> kDestroyButtonShow{"DESTROY_BUTTON_SHOW", 0, FlagRead::AboveZero};

// A save without these two names reads as 50 and 500, not as zero.
inline constexpr IntKey<> kGoldOffline{"GOLD_OFFLINE", 50};
inline constexpr IntKey<> kGoldOnline{"GOLD_ONLINE", 500};
inline constexpr IntKey<> kOnlineRewardCount{"ONLINE_REWARD_COUNT", 0};
inline constexpr IntKey<> kOnlineRewardCoin{"ONLINE_REWARD_COIN", 0};
inline constexpr FloatKey<> kFillValue{"FILL_VALUE", 0.0f};
inline constexpr IntKey<> kLoopFill{"LOOP_FILL", 0};
// Points in time as local date-time text; empty = never.
inline constexpr TextKey<> kTimeLoginOpenGift{"TimeLoginOpenGift", ""};
inline constexpr TextKey<> kLastTimeTakeReward{"LastTimeTakeReward", ""};
// Starts at 1, so a fresh save does not read as 0 here.
inline constexpr IntKey<> kNumberTakeIdleReward{"NumberTakeIdleReward", 1};

inline constexpr IntKey<> kCurrentRewardEndGame{"CurrentRewardEndGame", 0};
inline constexpr IntKey<> kProcessReceiveEndGame{"ProcessReceiveEndGame", 3};
inline constexpr FlagKey<> kShowRate{"showRate", 0, FlagRead::AboveZero}; // the win screen's rating prompt

} // namespace keys
