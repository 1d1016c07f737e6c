#pragma once

#include <functional>
#include <string>

// A reward button's video: asks the ad manager under `placement` and tells the player when
// nothing can be shown ("No Video!", "No Internet!"). `onRewarded` runs only if the video pays.
// Answers whether a video or a stand-in is on its way.
bool RequestRewardVideo(const std::string& placement, std::function<void(int)> onRewarded);
