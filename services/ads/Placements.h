/*
 * Names the advert placements as compile-time constants and groups them into one array for
 * rewarded videos and one for interstitials. The show methods take a std::string, to which a
 * string_view does not convert implicitly, so callers have to build one from the constant. A new
 * name must also be added to its array by hand, or code that walks the array will not see it.
 */
#pragma once

#include <array>
#include <string_view>

namespace VantorTeam::Sdk::Services::Ads::Placements {

// The placement names the game's adverts are asked for under; they reach the mediation SDK
// and, for rewarded videos, analytics.
inline constexpr std::string_view VideoRewardRevive = "video_reward_revive";
inline constexpr std::string_view VideoDestroyGunReward = "video_destroygun_reward";
inline constexpr std::string_view VideoLobbyReward = "video_lobby_reward";
inline constexpr std::string_view VideoX3GoldEndGame = "video_x3_gold_end_game";
inline constexpr std::string_view VideoRewardEndGame = "video_reward_end_game";
inline constexpr std::string_view VideoRewardOffline = "video_reward_offline";
inline constexpr std::string_view VideoRewardOnline = "video_reward_online";
inline constexpr std::string_view VideoShopSkin = "video_shop_skin";
inline constexpr std::string_view VideoRewardShop = "video_reward_shop";

inline constexpr std::string_view EndGameWin = "end_game_win";
inline constexpr std::string_view EndGameLose = "end_game_lose";
inline constexpr std::string_view Replay = "replay";
// Comparisons are case-sensitive, so the capitals here matter.
inline constexpr std::string_view Level6Enemy = "Level_6_Enemy";

// The element type and the length are deduced from the list, so a longer list needs no count
// changed.
inline constexpr std::array kRewarded{VideoRewardRevive,  VideoDestroyGunReward, VideoLobbyReward,
                                      VideoX3GoldEndGame, VideoRewardEndGame,    VideoRewardOffline,
                                      VideoRewardOnline,  VideoShopSkin,         VideoRewardShop};
inline constexpr std::array kInterstitial{EndGameWin, EndGameLose, Replay, Level6Enemy};

} // namespace VantorTeam::Sdk::Services::Ads::Placements
