/*
 * Loads one app-open advert, shows it, and fetches the next once it closes or fails to present. A
 * load starts at unit 0 and moves to the next unit after each failure; a success is kept in ad.
 * The callbacks that change state carry the generation they were made under, so those from before
 * the latest Install are dropped. Install has to come first, since a load without an SDK does
 * nothing.
 */
#include "services/ads/AppOpenAdManager.h"

#include "engine/core/Debug.h"

namespace VantorTeam::Sdk::Services::Ads {

using engine::Debug;

AppOpenAdManager& AppOpenAdManager::Instance() {
    static AppOpenAdManager instance;
    return instance;
}

void AppOpenAdManager::Install(std::shared_ptr<Sdk::IMobileAdsSdk> sdk, std::array<std::string, 3> units) {
    sdk_ = std::move(sdk);
    units_ = std::move(units);
    ++generation_;
    ad.reset();
    isShowingAd = false;
    numberRequest = 0;
    isFirtShow = false;
    IsShowAds = true;
}

void AppOpenAdManager::LoadAd() {
    // Three failures in a row bring numberRequest to 3, and the chain of loads ends here until
    // Install or ForgetAndReload sets it back to 0.
    if (numberRequest < 0 || numberRequest >= static_cast<int>(units_.size()))
        return;
    LoadAd(units_[static_cast<size_t>(numberRequest)]);
}

void AppOpenAdManager::LoadAd(const std::string& id) {
    if (!sdk_)
        return;
    const unsigned generation = generation_;
    sdk_->LoadAppOpenAd(
        id, Sdk::ScreenOrientation::Portrait, Sdk::AdRequest{},
        [this, generation](std::shared_ptr<Sdk::IAppOpenAd> loaded, std::optional<Sdk::ErrorInfo> error) {
            if (generation == generation_)
                OnLoadCompleted(std::move(loaded), error);
        });
}

void AppOpenAdManager::OnLoadCompleted(std::shared_ptr<Sdk::IAppOpenAd> loaded,
                                       const std::optional<Sdk::ErrorInfo>& error) {
    if (error || !loaded) {
        Debug::Log("Failed to load the ad. (reason: " + (error ? error->message : std::string("no advert")) +
                   ")");
        ++numberRequest;
        LoadAd();
        return;
    }
    ad = std::move(loaded);
    // isFirtShow turns true at the first show attempt, so later adverts just wait in ad for the
    // next ShowAdIfAvailable.
    if (!isFirtShow)
        ShowAdIfAvailable();
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!ad || isShowingAd)
        return;
    isFirtShow = true;
    const unsigned generation = generation_;
    auto live = [this, generation] { return generation == generation_; };
    Sdk::AppOpenAdEvents ev;
    ev.closed = [this, live] {
        if (live())
            OnClosed();
    };
    ev.failedToPresent = [this, live](const Sdk::ErrorInfo& error) {
        if (live())
            OnFailedToPresent(error);
    };
    ev.presented = [this, live] {
        if (live())
            OnPresented();
    };
    ev.impression = [] { Debug::Log("Recorded ad impression"); };
    ev.paid = [](const Sdk::AdValue& value) {
        Debug::Log("Received paid event. (currency: " + value.currencyCode +
                   ", value: " + std::to_string(value.valueMicros) + ")");
    };
    // Keep the advert alive through its own show call even if a handler drops it.
    auto showing = ad;
    showing->SetEvents(std::move(ev));
    showing->Show();
}

void AppOpenAdManager::ForgetAndReload() {
    ad.reset();
    // Begins again at the first unit, even when the last advert came from the second or third.
    numberRequest = 0;
    LoadAd();
}

void AppOpenAdManager::OnClosed() {
    Debug::Log("Closed app open ad");
    isShowingAd = false;
    ForgetAndReload();
}

void AppOpenAdManager::OnFailedToPresent(const Sdk::ErrorInfo& error) {
    Debug::Log("Failed to present the ad (reason: " + error.message + ")");
    ForgetAndReload();
}

void AppOpenAdManager::OnPresented() {
    Debug::Log("Displayed app open ad");
    isShowingAd = true;
}

void AppOpenAdManager::OnReturnFromBackground() {
    // A false IsShowAds skips one return only, because the last line sets it again.
    if (IsShowAds)
        ShowAdIfAvailable();
    IsShowAds = true;
}

} // namespace VantorTeam::Sdk::Services::Ads
