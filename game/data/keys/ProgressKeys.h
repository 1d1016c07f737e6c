#pragma once

#include "game/data/DataLevel.h"
#include "game/data/keys/SavedKey.h"

// Progression and the level flow.
namespace keys {

inline constexpr TextKey<> kDataLevel{"DataLevel", ""}; // the record as JSON; empty = fresh record
inline constexpr IntKey<> kMaxLevelReached{"DataMaxLevelReached", 1, 1, kLevelNumberLimit};
inline constexpr FlagKey<> kNextLevel{"IS_NEXT_LEVEL", 0, FlagRead::AboveZero};
// A limit is at least a second (so a level is never lost before it is seen) and far below
// anything the level rule hands on.
inline constexpr IntKey<> kTime{"TIME", 60, 1, 600};
inline constexpr IntKey<> kRealTime{"TIME_REAL", 60, 1, 600};
inline constexpr FlagKey<> kHalloweenTheme{"HALLOWEEN_THEME", 0, FlagRead::AboveZero};
inline constexpr IntKey<> kProcessHalloweenTheme{"ProcessHalloweenTheme", 0};
inline constexpr FlagKey<> kTutHand{"TUT_HAND", 0, FlagRead::AboveZero};
inline constexpr IntKey<> kIsFirst{"IsFirst", 0}; // the game manager's first-launch marker

} // namespace keys
