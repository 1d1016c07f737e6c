#pragma once

#include "game/data/keys/SavedKey.h"

// Balances and the lobby upgrades paid from them.
namespace keys {

inline constexpr IntKey<> kGold{"GOLD", 0};
inline constexpr IntKey<> kKey{"KEY", 0};
inline constexpr IntKey<> kDamageUpLevel{"DAMAGE_UP_LEVEL", 0};
inline constexpr IntKey<> kDamageUpCoin{"DAMAGE_UP_COIN", 50};
inline constexpr IntKey<> kProfitRewardLevel{"PROFIT_REWARD_LEVEL", 0};
inline constexpr IntKey<> kProfitRewardCoin{"PROFIT_REWARD_COIN", 50};

} // namespace keys
