/*
 * Drives the mediation SDK through a load, show and reload cycle for each format. Install stores
 * the SDKs and settings, Init starts the SDK, and its initialised callback sets up the formats
 * flagged in TypeAdsUse. For interstitials and rewarded videos the SDK's events keep the cycle
 * going: a failed load queues a delayed reload in delays_, which moves only when Update is called,
 * while a closed or undisplayable advert is replaced at once. Their show methods also tell
 * AppOpenAdManager to skip the next return from the background.
 */
#include "services/ads/MediationController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "services/ads/AdManager.h"
#include "services/ads/AppOpenAdManager.h"

namespace VantorTeam::Sdk::Services::Ads {

using engine::Debug;

void MediationController::Install(std::shared_ptr<Sdk::IMediationSdk> sdk,
                                  std::shared_ptr<Sdk::IAttributionSdk> attribution,
                                  Sdk::AdBuildSettings settings) {
    sdk_ = std::move(sdk);
    attribution_ = std::move(attribution);
    settings_ = std::move(settings);
    AnalyticsRevenueAds::SetAdPlatform(settings_.adPlatform);
    // A reload still queued would run against the new SDK, on top of the load its own setup
    // starts.
    delays_.Clear();
    interstitialRetryAttempt = rewardedRetryAttempt = rewardedInterstitialRetryAttempt = 0;
    isBannerShowing = isMRecShowing = fullScreenShowing_ = false;
}

float MediationController::RetryDelay(int attempts) {
    // The count is held to 0..6, so the wait doubles from 2 seconds after the first failure to 64
    // after the sixth and then stays there: 3 failures give 8 seconds, 9 give 64.
    return std::pow(2.0f, static_cast<float>(std::clamp(attempts, 0, 6)));
}

void MediationController::Init() {
    if (!sdk_)
        return;
    // Registered before Initialize, so a completion reported from inside that call is not missed.
    sdk_->SetSdkInitializedHandler([this](const Sdk::SdkConfiguration&) { OnSdkInitialized(); });
    sdk_->SetUserId(attribution_ ? attribution_->AttributionId() : std::string());
    sdk_->SetSdkKey(settings_.sdkKey);
    sdk_->Initialize();
}

void MediationController::OnSdkInitialized() {
    Debug::Log("Mediation SDK initialised");
    // The default TypeAdsUse is 1 | 2 | 4 = 7. Bits 8 and 16 are clear in it, so rewarded
    // interstitials and the medium rectangle are set up only if the game adds their flags before
    // initialisation completes.
    if (TypeAdsUse & Inter)
        SetUpInterstitials();
    if (TypeAdsUse & Reward)
        SetUpRewardedAds();
    if (TypeAdsUse & Inter_Reward)
        LoadRewardedInterstitialAd();
    if (TypeAdsUse & Banner)
        SetUpBanner();
    if (TypeAdsUse & MRec)
        sdk_->CreateMRec(settings_.mrecAdUnitId, Sdk::AdViewPosition::BottomCenter);
}

bool MediationController::Ready(Format format, const std::string& unit) const {
    // False without an SDK, which is why the show methods that ask this first can use sdk_ with no
    // check of their own.
    return sdk_ && sdk_->IsReady(format, unit);
}

void MediationController::SendAttribution(const std::string& name, const std::string& key) {
    // The event carries one entry whose key is also its value.
    if (attribution_)
        attribution_->SendEvent(name, {{key, key}});
}

void MediationController::SendRevenue(const Sdk::AdInfo& info, const char* formatName, AdFormat format) {
    ImpressionData data;
    // The country comes from the SDK's configuration, while the other values describe the
    // impression itself.
    data.CountryCode = sdk_ ? sdk_->Configuration().countryCode : std::string();
    data.NetworkName = info.networkName;
    data.AdUnitIdentifier = info.adUnitIdentifier;
    data.Placement = info.placement;
    data.Revenue = info.revenue;
    data.AdFormat = formatName;
    AnalyticsRevenueAds::SendEvent(data, format);
}

void MediationController::GrantReward(const char* line) {
    Debug::Log(line);
    // The callback is optional and gets 1 each time, whatever amount the SDK's reward states.
    if (adsManager_.onGetReward)
        adsManager_.onGetReward(1);
}

// Interstitials

void MediationController::SetUpInterstitials() {
    Sdk::FullScreenEvents ev;
    // A load that works ends the run of failures, so the next failure waits 2 seconds again.
    ev.loaded = [this](const std::string&, const Sdk::AdInfo&) { interstitialRetryAttempt = 0; };
    ev.loadFailed = [this](const std::string&, const Sdk::ErrorInfo&) {
        // Counted before the delay is worked out, so the first failure asks for RetryDelay(1), 2
        // seconds, and the second for 4. The wait is game time: it stands still while the game is
        // paused.
        ++interstitialRetryAttempt;
        delays_.After(RetryDelay(interstitialRetryAttempt), [this] { LoadInterstitial(); });
    };
    // A show ends either here or in hidden. Both must clear fullScreenShowing_ and start the next
    // load, or IsFullScreenShowing would stay true and no advert would be fetched for the next
    // request.
    ev.displayFailed = [this](const std::string&, const Sdk::ErrorInfo&, const Sdk::AdInfo&) {
        fullScreenShowing_ = false;
        LoadInterstitial();
    };
    ev.hidden = [this](const std::string&, const Sdk::AdInfo&) {
        Debug::Log("Interstitial dismissed");
        fullScreenShowing_ = false;
        LoadInterstitial();
    };
    ev.clicked = [this](const std::string&, const Sdk::AdInfo&) {
        interstitialRetryAttempt = 0;
        SendAttribution("event_interstitial_ad_clicked", "interstitial_ad_clicked");
    };
    ev.revenuePaid = [this](const std::string&, const Sdk::AdInfo& info) {
        SendRevenue(info, "interstitial", AdFormat::interstitial);
    };
    ev.displayed = [this](const std::string&, const Sdk::AdInfo&) {
        Debug::Log("Interstitial displayed");
        SendAttribution("event_interstitial_ad_impression", "event_interstitial_ad_impression");
    };
    // The handlers go in before the first load, so that its result finds them in place.
    sdk_->SetEvents(Format::Interstitial, std::move(ev));
    LoadInterstitial();
}

void MediationController::LoadInterstitial() {
    if (sdk_)
        sdk_->Load(Format::Interstitial, settings_.interstitialAdUnitId);
}

bool MediationController::IsLoadInterstitial() const {
    return Ready(Format::Interstitial, settings_.interstitialAdUnitId);
}

void MediationController::ShowInterstitial(const std::string& placement) {
    if (!IsLoadInterstitial())
        return;
    // Coming back from this advert is not a return from the background.
    AppOpenAdManager::Instance().IsShowAds = false;
    // Set before Show: if the SDK reports a display failure from inside that call, the handler's
    // false has to be the last value written.
    fullScreenShowing_ = true;
    sdk_->Show(Format::Interstitial, settings_.interstitialAdUnitId, placement);
}

// Rewarded videos

void MediationController::SetUpRewardedAds() {
    Sdk::FullScreenEvents ev;
    ev.loaded = [this](const std::string&, const Sdk::AdInfo&) {
        Debug::Log("Rewarded ad loaded");
        rewardedRetryAttempt = 0;
    };
    ev.loadFailed = [this](const std::string&, const Sdk::ErrorInfo&) {
        ++rewardedRetryAttempt;
        delays_.After(RetryDelay(rewardedRetryAttempt), [this] { LoadRewardedAd(); });
    };
    ev.displayFailed = [this](const std::string&, const Sdk::ErrorInfo&, const Sdk::AdInfo&) {
        fullScreenShowing_ = false;
        LoadRewardedAd();
    };
    ev.displayed = [](const std::string&, const Sdk::AdInfo&) { Debug::Log("Rewarded ad displayed"); };
    ev.clicked = [this](const std::string&, const Sdk::AdInfo&) {
        Debug::Log("Rewarded ad clicked");
        SendAttribution("event_video_reward_clicked", "clicked_video");
    };
    ev.hidden = [this](const std::string&, const Sdk::AdInfo&) {
        Debug::Log("Rewarded ad dismissed");
        fullScreenShowing_ = false;
        LoadRewardedAd();
    };
    // The reward hangs on this event alone. A video that is closed without it loads the next one
    // but grants nothing.
    ev.rewardReceived = [this](const std::string&, const Sdk::Reward&, const Sdk::AdInfo&) {
        GrantReward("Rewarded ad received reward");
    };
    ev.revenuePaid = [this](const std::string&, const Sdk::AdInfo& info) {
        SendRevenue(info, "video_reward", AdFormat::video_rewarded);
    };
    sdk_->SetEvents(Format::Rewarded, std::move(ev));
    LoadRewardedAd();
}

void MediationController::LoadRewardedAd() {
    if (sdk_)
        sdk_->Load(Format::Rewarded, settings_.rewardedAdUnitId);
}

bool MediationController::IsLoadRewardedAd() const {
    return Ready(Format::Rewarded, settings_.rewardedAdUnitId);
}

void MediationController::ShowRewardedAd(const std::string& placeId) {
    // With no video ready the request is dropped without a callback, so a caller that wants to
    // tell the player has to ask IsLoadRewardedAd first.
    if (!IsLoadRewardedAd())
        return;
    AppOpenAdManager::Instance().IsShowAds = false;
    fullScreenShowing_ = true;
    sdk_->Show(Format::Rewarded, settings_.rewardedAdUnitId, placeId);
}

// Rewarded interstitials: loaded and shown on request; the game subscribes none of their events.

void MediationController::LoadRewardedInterstitialAd() {
    // Unlike the other two loads, this one sends no request while an advert is already waiting.
    if (sdk_ && !IsRewardedInterstitialAdReady())
        sdk_->Load(Format::RewardedInterstitial, settings_.rewardedInterstitialAdUnitId);
}

bool MediationController::IsRewardedInterstitialAdReady() const {
    return Ready(Format::RewardedInterstitial, settings_.rewardedInterstitialAdUnitId);
}

void MediationController::ShowRewardedInterstitialAd(const std::string& placeId) {
    if (IsRewardedInterstitialAdReady())
        sdk_->Show(Format::RewardedInterstitial, settings_.rewardedInterstitialAdUnitId, placeId);
}

// Banner and medium rectangle

void MediationController::SetUpBanner() {
    Sdk::BannerEvents ev;
    ev.loaded = [](const std::string&, const Sdk::AdInfo&) { Debug::Log("Banner ad loaded"); };
    ev.loadFailed = [](const std::string&, const Sdk::ErrorInfo& error) {
        Debug::Log("Banner ad failed to load with error code: " + error.name);
    };
    ev.clicked = [](const std::string&, const Sdk::AdInfo&) { Debug::Log("Banner ad clicked"); };
    ev.revenuePaid = [this](const std::string&, const Sdk::AdInfo& info) {
        SendRevenue(info, "banner", AdFormat::banner);
    };
    sdk_->SetBannerEvents(std::move(ev));
    sdk_->CreateBanner(settings_.bannerAdUnitId, Sdk::AdViewPosition::BottomCenter);
    // All four components are 0, alpha included, so the area behind the banner is transparent.
    sdk_->SetBannerBackgroundColor(settings_.bannerAdUnitId, Sdk::Color{0, 0, 0, 0});
    sdk_->ShowBanner(settings_.bannerAdUnitId);
}

bool MediationController::ShowBanner() {
    if (sdk_)
        sdk_->ShowBanner(settings_.bannerAdUnitId);
    return true;
}

void MediationController::HideBanner() {
    if (sdk_)
        sdk_->HideBanner(settings_.bannerAdUnitId);
}

void MediationController::ToggleBannerVisibility() {
    if (isBannerShowing)
        HideBanner();
    else
        ShowBanner();
    isBannerShowing = !isBannerShowing;
}

void MediationController::ToggleMRecVisibility() {
    if (sdk_) {
        if (isMRecShowing)
            sdk_->HideMRec(settings_.mrecAdUnitId);
        else
            sdk_->ShowMRec(settings_.mrecAdUnitId);
    }
    isMRecShowing = !isMRecShowing;
}

} // namespace VantorTeam::Sdk::Services::Ads
