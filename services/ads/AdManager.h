#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/ads/MediationController.h"
#include "services/interfaces/IAdsManager.h"

namespace VantorTeam::Sdk::Services::Ads {

// The answer of ShowAdsReward; callers turn NoInternet and NoVideoNoInterstitialReward into the
// "No Internet!" and "No Video!" messages.
enum class RewardAdStatus {
    NoInternet = 0,
    ShowVideoReward = 1,
    ShowInterstitialReward = 2,
    NoVideoNoInterstitialReward = 3
};

namespace AdEnums {
enum ShowType : int { NO_AD = 0, INTERSTITIAL = 1, VIDEO_REWARD = 2, BANNER = 3, INTERSTITIAL_REWARD = 4 };
}

// The one entry point for advert requests: decides what can be shown now, logs the misses to
// analytics and hands the display to the mediation controller. The listeners of the current
// full-screen advert live here, so each new request replaces the previous ones.
class AdManager : public Interfaces::IAdsManager {
public:
    // The game's ad manager, registered as the advertisement service.
    static AdManager& Instance();

    AdManager();
    ~AdManager() override;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // The SDKs behind the adverts (the app installs the local ad network); also hands the
    // app-open SDK and units to the app-open manager when this is the game's ad manager.
    void Install(Sdk::AdPlatform platform);

    void Init();
    // Game time passes: the mediation's back-off reloads wait on it.
    void Update(float gameDelta) { mediation.Update(gameDelta); }

    int ShowAdsReward(RewardCallback onRewarded, const std::string& placement, bool isAutoLog) override;
    RewardAdStatus ShowAdsRewardStatus(RewardCallback onRewarded, const std::string& placement,
                                       bool isAutoLog);
    bool ShowInterstitial(const std::string& placement, int id) override;
    bool ShowInterstitial(const std::string& placement, int id, Callback onOpened, Callback onClosed,
                          Callback onLeavingApplication, RewardCallback onGetReward) override;
    bool IsInterstitialLoaded(int id) override;
    bool IsReady();
    void RegisterInterstitialListener(Callback onOpened, Callback onClosed, Callback onLeavingApplication,
                                      RewardCallback onGetReward) override;
    bool HideInterstitial(int) override { return false; }
    void RegisterBannerListener(Callback, Callback, Callback) override {}
    bool ShowBanner(int bannerId) override;
    bool HideBanner(int bannerId) override;

    MediationController mediation{*this};
    Callback onLoaded;
    std::function<void(const std::string&)> onFailedToLoad;
    Callback onOpening;
    Callback onClosed;
    Callback onLeavingApplication;
    RewardCallback onGetReward;

    // Every interstitial request by placement (bounded, newest last), shown or not, so the
    // game's requests can be checked.
    std::vector<std::string> interstitials;

private:
    bool Online() const;
    std::shared_ptr<Sdk::IReachability> reachability_;
};

} // namespace VantorTeam::Sdk::Services::Ads
