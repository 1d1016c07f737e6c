#pragma once

#include <functional>
#include <string>

#include "services/ads/sdk/AdTypes.h"

namespace VantorTeam::Sdk::Services::Ads::Sdk {

// The full-screen formats the mediation SDK loads and shows by ad unit.
enum class FullScreenFormat { Interstitial, Rewarded, RewardedInterstitial };

// Handlers the game subscribes for one full-screen format. Unset handlers are not called.
// rewardReceived is raised only by the rewarded formats.
struct FullScreenEvents {
    std::function<void(const std::string& unit, const AdInfo&)> loaded;
    std::function<void(const std::string& unit, const ErrorInfo&)> loadFailed;
    std::function<void(const std::string& unit, const ErrorInfo&, const AdInfo&)> displayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> displayed;
    std::function<void(const std::string& unit, const AdInfo&)> clicked;
    std::function<void(const std::string& unit, const AdInfo&)> hidden;
    std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
    std::function<void(const std::string& unit, const Reward&, const AdInfo&)> rewardReceived;
};

struct BannerEvents {
    std::function<void(const std::string& unit, const AdInfo&)> loaded;
    std::function<void(const std::string& unit, const ErrorInfo&)> loadFailed;
    std::function<void(const std::string& unit, const AdInfo&)> clicked;
    std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
};

struct SdkConfiguration {
    std::string countryCode; // ISO 3166 alpha-2, empty when unknown
};

// The ad mediation SDK. Events arrive on the main thread, either from inside the call that
// caused them (a load that finishes at once) or later, between frames; the game copes with both.
class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    virtual void SetSdkInitializedHandler(std::function<void(const SdkConfiguration&)> handler) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void Initialize() = 0;
    virtual SdkConfiguration Configuration() const = 0;

    // Replaces the handlers of one format.
    virtual void SetEvents(FullScreenFormat format, FullScreenEvents events) = 0;
    virtual void Load(FullScreenFormat format, const std::string& unit) = 0;
    virtual bool IsReady(FullScreenFormat format, const std::string& unit) const = 0;
    virtual void Show(FullScreenFormat format, const std::string& unit, const std::string& placement) = 0;

    virtual void SetBannerEvents(BannerEvents events) = 0;
    virtual void CreateBanner(const std::string& unit, AdViewPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, Color color) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;

    virtual void CreateMRec(const std::string& unit, AdViewPosition position) = 0;
    virtual void ShowMRec(const std::string& unit) = 0;
    virtual void HideMRec(const std::string& unit) = 0;
};

} // namespace VantorTeam::Sdk::Services::Ads::Sdk
