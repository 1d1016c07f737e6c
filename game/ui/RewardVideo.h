#pragma once

#include <functional>
#include <string>

// Asks for a rewarded video at `placement`; `onReward` runs when the video pays out. When no
// video can be asked for, the player is told why ("No Internet!" / "No Video!") and nothing is
// granted.
void ShowRewardVideo(const std::string& placement, std::function<void()> onReward);
