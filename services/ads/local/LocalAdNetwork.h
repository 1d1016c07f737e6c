#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "services/ads/local/BuildSettingsFile.h"
#include "services/ads/sdk/AdPlatform.h"

namespace engine {
class Engine;
}

namespace VantorTeam::Sdk::Services::Ads::Local {

class AdOverlayView;
class AdStripView;
class LocalMediationSdk;
class LocalMobileAdsSdk;
class LocalAttributionSdk;
class LocalReachability;
class LocalAppOpenAd;

enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };
const char* ToString(AdKind kind);
std::optional<AdKind> AdKindFromString(const std::string& name);

// The desktop's ad network, standing where a phone has the mediation and mobile ads SDKs:
// loads fill with a configurable rate after a configurable latency (or fail as scripted),
// full-screen adverts are house adverts drawn over the game with a countdown, and every
// impression pays a revenue figure. Events reach the game between its frames, never from
// inside the call that caused them. Loads and countdowns run on real time, as an SDK's do.
class LocalAdNetwork final : public engine::EngineSubsystem {
public:
    struct Counters {
        int loaded = 0;
        int failedLoads = 0;
        int shown = 0;
        int rewards = 0;
        int clicks = 0;
    };
    struct OnScreen {
        AdKind kind;
        std::string unit;
        std::string placement;
        double secondsLeft;
        bool closable;
        std::string closeButtonPath;
    };
    struct AttributionEvent {
        std::string name;
        std::map<std::string, std::string> values;
    };

    LocalAdNetwork(engine::Engine& engine, const GameBuildSettings& settings, uint32_t seed);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    // What the ad manager is handed: these SDKs and the account values.
    Sdk::AdPlatform Platform();

    LocalNetworkSettings& tuning() { return tuning_; }
    // The next `count` loads of `kind` (of any kind when empty) fail with "NoFill".
    void ScriptFailures(std::optional<AdKind> kind, int count);
    // The reachability answer the network obeys; unset follows the real check.
    void ForceOnline(std::optional<bool> online);
    bool online() const;

    const Counters& counters() const { return counters_; }
    const std::vector<AttributionEvent>& attributionEvents() const { return attribution_; }
    std::optional<OnScreen> onScreen() const;
    bool bannerVisible() const;
    bool mrecVisible() const;
    bool IsReady(AdKind kind, const std::string& unit) const;

    // The player leaves the advert: a rewarded one left before its end grants nothing.
    bool CloseAdvert();
    // The player taps the advert on screen (or the banner when none is).
    bool ClickAdvert();

    void AfterUpdate(float deltaTime, float unscaledDeltaTime) override;

private:
    friend class LocalMediationSdk;
    friend class LocalMobileAdsSdk;
    friend class LocalAttributionSdk;
    friend class LocalAppOpenAd;

    struct Unit {
        bool loading = false;
        bool ready = false;
        double remaining = 0;
    };
    struct PendingLoad {
        AdKind kind;
        std::string unit;
        double remaining;
        std::function<void(std::optional<Sdk::ErrorInfo>)> done;
    };
    struct Session;
    struct Strip;

    void StartLoad(AdKind kind, const std::string& unit,
                   std::function<void(std::optional<Sdk::ErrorInfo>)> done);
    std::optional<Sdk::ErrorInfo> LoadOutcome(AdKind kind, const std::string& unit);
    bool KnownUnit(AdKind kind, const std::string& unit) const;
    double RevenueOf(AdKind kind) const;
    double DurationOf(AdKind kind) const;
    Sdk::AdInfo InfoFor(const std::string& unit, const std::string& placement, AdKind kind) const;
    void Post(std::function<void()> event) { events_.push_back(std::move(event)); }

    // Full-screen adverts.
    void LoadFullScreen(Sdk::FullScreenFormat format, const std::string& unit);
    void ShowFullScreen(Sdk::FullScreenFormat format, const std::string& unit, const std::string& placement);
    bool ShowAppOpen(LocalAppOpenAd& ad);
    void Open(std::unique_ptr<Session> session);
    void Tick(double seconds);
    void Close(bool byPlayer);

    // Banner and medium rectangle.
    void CreateStrip(bool banner, const std::string& unit);
    void SetStripVisible(bool banner, const std::string& unit, bool visible);
    void BannerImpression();

    engine::Engine& engine_;
    Sdk::AdBuildSettings accounts_;
    LocalNetworkSettings tuning_;
    std::mt19937 random_;
    std::optional<bool> forcedOnline_;

    std::shared_ptr<LocalMediationSdk> mediation_;
    std::shared_ptr<LocalMobileAdsSdk> mobileAds_;
    std::shared_ptr<LocalAttributionSdk> attributionSdk_;
    std::shared_ptr<LocalReachability> reachability_;

    std::map<std::pair<AdKind, std::string>, Unit> units_;
    std::vector<PendingLoad> loads_;
    std::deque<std::function<void()>> events_;
    std::vector<std::pair<std::optional<AdKind>, int>> scriptedFailures_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Strip> banner_;
    std::unique_ptr<Strip> mrec_;
    Counters counters_;
    std::vector<AttributionEvent> attribution_;
    int houseAdvert_ = 0;
};

} // namespace VantorTeam::Sdk::Services::Ads::Local
