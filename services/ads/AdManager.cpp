/*
 * Chooses which advert can be shown and passes the display to the mediation controller. A reward
 * request runs through ShowAdsRewardStatus, which checks the network and the screen, then tries a
 * rewarded video and after it the interstitial kind selected by TypeAdsUse. The request's
 * callbacks are registered before its show begins. Install has to come before reward requests,
 * since without a reachability object they answer NoInternet.
 */
#include "services/ads/AdManager.h"

#include <exception>

#include "engine/core/Debug.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/analytics/Analytics.h"
#include "services/manager/SdkManager.h"

namespace VantorTeam::Sdk::Services::Ads {

using Interfaces::ServiceType;
using Manager::SdkManager;

namespace {
constexpr size_t kKeptRequests = 64;
}

AdManager& AdManager::Instance() {
    static AdManager instance;
    return instance;
}

AdManager::AdManager() {
    // The first ad manager keeps the slot; later ones are left out of the registry.
    SdkManager::Instance().RegisterService(ServiceType::ADVERTISEMENT, this);
}

AdManager::~AdManager() {
    SdkManager::Instance().UnregisterService(ServiceType::ADVERTISEMENT, this);
}

void AdManager::Install(Sdk::AdPlatform platform) {
    reachability_ = std::move(platform.reachability);
    // The settings are passed without a move because the app-open unit ids are still read from
    // them below.
    mediation.Install(std::move(platform.mediation), std::move(platform.attribution), platform.settings);
    if (this == &Instance())
        AppOpenAdManager::Instance().Install(std::move(platform.mobileAds),
                                             platform.settings.appOpenAdUnitIds);
}

void AdManager::Init() {
    mediation.Init();
}

bool AdManager::Online() const {
    return reachability_ && reachability_->IsReachable();
}

void AdManager::RegisterInterstitialListener(Callback onOpened, Callback onClosedCb, Callback onLeaving,
                                             RewardCallback onReward) {
    onOpening = std::move(onOpened);
    onClosed = std::move(onClosedCb);
    onLeavingApplication = std::move(onLeaving);
    onGetReward = std::move(onReward);
}

// For a rewarded video or an interstitial, a miss also starts the load, so a later call may
// succeed. A kind without a case, such as BANNER, answers false and loads nothing.
bool AdManager::IsInterstitialLoaded(int id) {
    switch (id) {
    case AdEnums::VIDEO_REWARD:
        if (mediation.IsLoadRewardedAd())
            return true;
        mediation.LoadRewardedAd();
        return false;
    case AdEnums::INTERSTITIAL:
        if (mediation.IsLoadInterstitial())
            return true;
        mediation.LoadInterstitial();
        return false;
    // NO_AD counts as loaded and closes at once. ShowInterstitial runs onClosed through this
    // check, so its own NO_AD case has nothing left to do.
    case AdEnums::NO_AD:
        if (onClosed)
            onClosed();
        return true;
    default:
        return false;
    }
}

bool AdManager::ShowInterstitial(const std::string& placement, int id) {
    if (id == AdEnums::INTERSTITIAL) {
        // With 64 entries kept, the 65th request drops the first before it is added, so the list
        // stays within the limit.
        if (interstitials.size() >= kKeptRequests)
            interstitials.erase(interstitials.begin());
        interstitials.push_back(placement);
    }
    if (!IsInterstitialLoaded(id))
        return false;
    switch (id) {
    case AdEnums::VIDEO_REWARD:
        mediation.ShowRewardedAd(placement);
        return true;
    case AdEnums::INTERSTITIAL:
        mediation.ShowInterstitial(placement);
        return true;
    case AdEnums::NO_AD:
        return true;
    default:
        return false;
    }
}

bool AdManager::ShowInterstitial(const std::string& placement, int id, Callback onOpened, Callback onClosedCb,
                                 Callback onLeaving, RewardCallback onReward) {
    // The advert on screen still owns the listeners: its reward must reach its own caller.
    if (mediation.IsFullScreenShowing())
        return false;
    // The listeners belong to the registered advertisement service, which is this manager in
    // the game; a manager outside the registry keeps its own.
    Interfaces::IAdsManager* service = SdkManager::Instance().AdsManager;
    (service ? service : this)
        ->RegisterInterstitialListener(std::move(onOpened), std::move(onClosedCb), std::move(onLeaving),
                                       std::move(onReward));
    // The listeners must be in place before this call, because NO_AD runs onClosed before it
    // returns.
    return ShowInterstitial(placement, id);
}

// True only for a loaded rewarded video. On a miss it starts loading the fallback kind that
// TypeAdsUse selects, which ShowAdsRewardStatus checks next.
bool AdManager::IsReady() {
    if (mediation.IsLoadRewardedAd())
        return true;
    if (mediation.TypeAdsUse & Inter_Reward)
        mediation.LoadRewardedInterstitialAd();
    else
        mediation.LoadInterstitial();
    return false;
}

int AdManager::ShowAdsReward(RewardCallback onRewarded, const std::string& placement, bool isAutoLog) {
    return static_cast<int>(ShowAdsRewardStatus(std::move(onRewarded), placement, isAutoLog));
}

RewardAdStatus AdManager::ShowAdsRewardStatus(RewardCallback onRewarded, const std::string& placement,
                                              bool isAutoLog) {
    // Connectivity is tested first, so an offline request starts no load and leaves the current
    // listeners in place.
    if (!Online()) {
        if (isAutoLog) {
            Analytics::LogEventByName("Monetize_reward_no_internet");
            Analytics::LogEventByName("Monetize_interstitial_no_internet");
        }
        return RewardAdStatus::NoInternet;
    }
    if (mediation.IsFullScreenShowing()) {
        // Nothing can show over the advert on screen, and its listeners stay with it.
        if (isAutoLog)
            for (const char* miss :
                 {"Monetize_no_reward", "Monetize_no_interstitial", "Monetize_no_reward_no_interstitial"})
                Analytics::LogEventByName(miss);
        return RewardAdStatus::NoVideoNoInterstitialReward;
    }
    if (IsReady()) {
        // The callback copies onRewarded and placement because the reward may arrive after this
        // call has returned. The watch event is logged when the reward comes, not when the video
        // starts, and only if the caller gave a callback.
        ShowInterstitial(placement, AdEnums::VIDEO_REWARD, nullptr, nullptr, nullptr,
                         [onRewarded, placement](int amount) {
                             if (!onRewarded)
                                 return;
                             Analytics::LogEventWatchVideo(placement);
                             onRewarded(amount);
                         });
        return RewardAdStatus::ShowVideoReward;
    }
    if (isAutoLog)
        Analytics::LogEventByName("Monetize_no_reward");
    // Calling an empty std::function throws, so this wrapper lets the caller leave the callback
    // out.
    RewardCallback passOn = [onRewarded](int amount) {
        if (onRewarded)
            onRewarded(amount);
    };
    if (mediation.TypeAdsUse & Inter_Reward) {
        if (mediation.IsRewardedInterstitialAdReady()) {
            ShowInterstitial(placement, AdEnums::INTERSTITIAL_REWARD, nullptr, nullptr, nullptr, passOn);
            return RewardAdStatus::ShowInterstitialReward;
        }
    } else if (mediation.IsLoadInterstitial()) {
        ShowInterstitial(placement, AdEnums::INTERSTITIAL, nullptr, nullptr, nullptr, passOn);
        return RewardAdStatus::ShowInterstitialReward;
    }
    // The rewarded miss was logged above, so a complete miss gives the same three events as the
    // branch for a busy screen.
    if (isAutoLog) {
        Analytics::LogEventByName("Monetize_no_interstitial");
        Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
    }
    return RewardAdStatus::NoVideoNoInterstitialReward;
}

// A standard exception from the mediation is logged and becomes false, so it does not reach the
// caller.
bool AdManager::ShowBanner(int) {
    try {
        return mediation.ShowBanner();
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        return false;
    }
}

bool AdManager::HideBanner(int) {
    mediation.HideBanner();
    return true;
}

} // namespace VantorTeam::Sdk::Services::Ads
