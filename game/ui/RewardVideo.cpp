#include "game/ui/RewardVideo.h"

#include "engine/core/SceneManager.h"
#include "game/ui/PopupDialogCanvas.h"
#include "services/ads/AdManager.h"

namespace {

// The dialog hides itself on creation, and the singleton looks only at active objects: a
// hidden dialog is looked for among the inactive ones too, or no message could ever show.
PopupDialogCanvas* MessageDialog() {
    if (PopupDialogCanvas* shown = PopupDialogCanvas::Instance())
        return shown;
    PopupDialogCanvas* found = nullptr;
    engine::SceneManager::Instance().ForEachScene([&](engine::Scene& scene) {
        for (engine::GameObject* root : scene.GetRootGameObjects())
            for (PopupDialogCanvas* d : root->GetComponentsInChildren<PopupDialogCanvas>(true))
                if (!found && !d->isDestroy)
                    found = d;
    });
    return found;
}

} // namespace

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
        if (PopupDialogCanvas* dialog = MessageDialog())
            dialog->Show(message);
}
