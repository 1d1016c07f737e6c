#pragma once

#include "game/data/keys/SavedKey.h"

// The settings screen's switches; all start on.
namespace keys {

inline constexpr FlagKey<> kMusicSetting{"MUSIC_SETTING", 1, FlagRead::IsOne};
inline constexpr FlagKey<> kSoundSetting{"SOUND_SETTING", 1, FlagRead::IsOne};
inline constexpr FlagKey<> kVibrationSetting{"VIBRATION_SETTING", 1, FlagRead::IsOne};

} // namespace keys
