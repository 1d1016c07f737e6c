#pragma once

#include <functional>
#include <string>

#include "services/interfaces/ServiceType.h"

namespace VantorTeam::Sdk::Services::Interfaces {

// The advertisement service. Banner sizes, explicit loads and the back key are not part of it:
// nothing in the game asks for them.
class IAdsManager : public IService {
public:
    using Callback = std::function<void()>;
    using RewardCallback = std::function<void(int)>;

    virtual void RegisterInterstitialListener(Callback onOpened, Callback onClosed,
                                              Callback onLeavingApplication, RewardCallback onGetReward) = 0;
    virtual bool ShowInterstitial(const std::string& placement, int adsId) = 0;
    virtual bool ShowInterstitial(const std::string& placement, int adsId, Callback onOpened,
                                  Callback onClosed, Callback onLeavingApplication,
                                  RewardCallback onGetReward) = 0;
    virtual bool HideInterstitial(int adsId) = 0;
    virtual bool IsInterstitialLoaded(int adsId) = 0;
    // Answers a RewardAdStatus value.
    virtual int ShowAdsReward(RewardCallback onRewarded, const std::string& placement, bool isAutoLog) = 0;
    virtual void RegisterBannerListener(Callback onOpened, Callback onClosed,
                                        Callback onLeavingApplication) = 0;
    virtual bool ShowBanner(int bannerId) = 0;
    virtual bool HideBanner(int bannerId) = 0;
};

class IMoreGamesManager : public IService {};
class IBubbleAdManager : public IService {};

} // namespace VantorTeam::Sdk::Services::Interfaces
