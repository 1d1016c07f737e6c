#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "services/ads/sdk/MobileAdsSdk.h"

namespace VantorTeam::Sdk::Services::Ads {

// The app-open advert: loaded from the first of three units that works, shown once as soon as
// the first one loads, then on each return from the background unless that return is the end
// of one of the game's own full-screen adverts.
class AppOpenAdManager {
public:
    static AppOpenAdManager& Instance();

    // The SDK and the three units to try in order; forgets any loaded advert and starts over.
    void Install(std::shared_ptr<Sdk::IMobileAdsSdk> sdk, std::array<std::string, 3> units);

    bool IsAdAvailable() const { return ad != nullptr; }
    void LoadAd();
    void LoadAd(const std::string& id);
    void ShowAdIfAvailable();
    // The app came back from the background.
    void OnReturnFromBackground();

    std::shared_ptr<Sdk::IAppOpenAd> ad;
    bool isShowingAd = false;
    int numberRequest = 0;
    bool isFirtShow = false;
    bool IsShowAds = true;

private:
    void OnLoadCompleted(std::shared_ptr<Sdk::IAppOpenAd> loaded, const std::optional<Sdk::ErrorInfo>& error);
    void OnClosed();
    void OnFailedToPresent(const Sdk::ErrorInfo& error);
    void OnPresented();
    void ForgetAndReload();

    std::shared_ptr<Sdk::IMobileAdsSdk> sdk_;
    std::array<std::string, 3> units_;
    // Bumped by Install so a load started before it cannot land after it.
    unsigned generation_ = 0;
};

} // namespace VantorTeam::Sdk::Services::Ads
