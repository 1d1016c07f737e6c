#pragma once

#include <memory>
#include <string>

#include "services/ads/AnalyticsRevenueAds.h"
#include "services/ads/GameTimeDelays.h"
#include "services/ads/sdk/AdPlatform.h"

namespace VantorTeam::Sdk::Services::Ads {

class AdManager;

// Formats in use, as flags.
enum TypeAdsFormat : int { Inter = 1, Banner = 2, Reward = 4, Inter_Reward = 8, MRec = 16 };

// The game's adapter to the mediation SDK: keeps one interstitial, one rewarded video and the
// banner loaded, retries failed loads with back-off on game time, shows on request, turns the
// reward event into the ad manager's reward callback, and hands paid impressions to the
// revenue reporter.
class MediationController {
public:
    explicit MediationController(AdManager& adsManager) : adsManager_(adsManager) {}

    // The SDKs and settings to use; drops pending retries and the retry counters.
    void Install(std::shared_ptr<Sdk::IMediationSdk> sdk, std::shared_ptr<Sdk::IAttributionSdk> attribution,
                 Sdk::AdBuildSettings settings);

    void Init();
    // Game time passes (the scaled frame delta); runs the back-off reloads that are due.
    void Update(float gameDelta) { delays_.Advance(gameDelta); }

    void LoadInterstitial();
    void ShowInterstitial(const std::string& placement);
    bool IsLoadInterstitial() const;
    void LoadRewardedAd();
    void ShowRewardedAd(const std::string& placeId);
    bool IsLoadRewardedAd() const;
    void LoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd(const std::string& placeId);
    bool IsRewardedInterstitialAdReady() const;
    bool ShowBanner();
    void HideBanner();
    void ToggleBannerVisibility();
    void ToggleMRecVisibility();

    // Seconds before the reload after the given count of consecutive failures.
    static float RetryDelay(int attempts);

    int TypeAdsUse = Inter | Banner | Reward;
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;

    int pendingRetries() const { return delays_.pendingCount(); }
    // One of the game's interstitials or rewarded videos is on screen: from its show until it
    // is hidden or fails to display.
    bool IsFullScreenShowing() const { return fullScreenShowing_; }

private:
    using Format = Sdk::FullScreenFormat;
    void OnSdkInitialized();
    void SetUpInterstitials();
    void SetUpRewardedAds();
    void SetUpBanner();
    void GrantReward(const char* line);
    void SendRevenue(const Sdk::AdInfo& info, const char* formatName, AdFormat format);
    void SendAttribution(const std::string& name, const std::string& key);
    bool Ready(Format format, const std::string& unit) const;

    AdManager& adsManager_;
    std::shared_ptr<Sdk::IMediationSdk> sdk_;
    std::shared_ptr<Sdk::IAttributionSdk> attribution_;
    Sdk::AdBuildSettings settings_;
    GameTimeDelays delays_;
    bool fullScreenShowing_ = false;
};

} // namespace VantorTeam::Sdk::Services::Ads
