#pragma once

#include "game/data/keys/SavedKey.h"

// Kept by the analytics, ad revenue and cross-promotion code; declared here so that no other
// value takes their names.
namespace keys {

inline constexpr IntKey<> kFirstUseJoystick{"first_use_joystik", 0};
// Per ad format name ("interstitial", "video_rewarded", "banner").
inline constexpr FloatKey<KeyShape::PerText> kRevenueAd{"revenueAd", 0.0f};
inline constexpr TextKey<KeyShape::PerText> kTimeLoginCheckRev{"time_login_check_rev", nullptr}; // now
inline constexpr TextKey<> kPromoJsonCache{"VantorPromoJsonCache", nullptr}; // the panel's PromoteDefault
// Per advertised package id.
inline constexpr IntKey<KeyShape::PerText> kPromoVersion{"VantorPromoVersion_", 0};

// The local notification service's identifiers of the two reminders (0: none sent).
inline constexpr IntKey<> kNotiIdOpenApp{"NotiIdOpenApp", 0};
inline constexpr IntKey<> kNotiIdSpin{"NotiIdSpin", 0};

} // namespace keys
