#include "game/ui/RewardVideo.h"

#include "game/ui/PopupDialogCanvas.h"
#include "services/ads/AdManager.h"

void ShowRewardVideo(const std::string& placement, std::function<void()> onReward) {
    using VantorTeam::Sdk::Services::Ads::AdManager;
    using VantorTeam::Sdk::Services::Ads::RewardAdStatus;
    const RewardAdStatus status = AdManager::Instance().ShowAdsRewardStatus(
        [onReward = std::move(onReward)](int) {
            if (onReward)
                onReward();
        },
        placement, true);
    const char* message = status == RewardAdStatus::NoInternet                    ? "No Internet!"
                          : status == RewardAdStatus::NoVideoNoInterstitialReward ? "No Video!"
                                                                                  : nullptr;
    if (message)
        if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance())
            dialog->Show(message);
}
