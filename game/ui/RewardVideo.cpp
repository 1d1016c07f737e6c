#include "game/ui/RewardVideo.h"

#include "game/ui/PopupDialogCanvas.h"
#include "services/ads/AdManager.h"

using VantorTeam::Sdk::Services::Ads::AdManager;
using VantorTeam::Sdk::Services::Ads::RewardAdStatus;

bool RequestRewardVideo(const std::string& placement, std::function<void(int)> onRewarded) {
    const RewardAdStatus status =
        AdManager::Instance().ShowAdsRewardStatus(std::move(onRewarded), placement, true);
    const char* message = status == RewardAdStatus::NoVideoNoInterstitialReward ? "No Video!"
                          : status == RewardAdStatus::NoInternet                ? "No Internet!"
                                                                                : nullptr;
    if (!message)
        return true;
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance())
        dialog->Show(message);
    return false;
}
