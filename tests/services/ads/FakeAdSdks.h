#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "services/ads/sdk/AdPlatform.h"

namespace ads_test {

namespace Sdk = VantorTeam::Sdk::Services::Ads::Sdk;
using Sdk::FullScreenFormat;

// A mediation SDK the test scripts: it reports ready what the test says is ready and raises
// the events the test fires. Initialize announces at once.
class FakeMediationSdk : public Sdk::IMediationSdk {
public:
    void SetSdkInitializedHandler(std::function<void(const Sdk::SdkConfiguration&)> handler) override {
        initialized = std::move(handler);
    }
    void SetUserId(const std::string& id) override { userId = id; }
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    // Runs the handler synchronously, so setup is finished when this returns. The handler has to
    // be registered first; without one nothing happens.
    void Initialize() override {
        if (initialized)
            initialized(config);
    }
    Sdk::SdkConfiguration Configuration() const override { return config; }
    void SetEvents(FullScreenFormat f, Sdk::FullScreenEvents ev) override { events[f] = std::move(ev); }
    void Load(FullScreenFormat f, const std::string& unit) override { loads.push_back({f, unit}); }
    bool IsReady(FullScreenFormat f, const std::string&) const override {
        // Uses find because operator[] would insert and cannot be used in a const method. A format
        // the test never mentioned counts as not ready.
        auto it = ready.find(f);
        return it != ready.end() && it->second;
    }
    // Records the display without checking readiness, so a show that should not have happened
    // turns up in shows and fails the test.
    void Show(FullScreenFormat f, const std::string& unit, const std::string& placement) override {
        shows.push_back({f, unit, placement});
        ready[f] = false; // an advert plays once
    }
    void SetBannerEvents(Sdk::BannerEvents ev) override { bannerEvents = std::move(ev); }
    void CreateBanner(const std::string& unit, Sdk::AdViewPosition) override {
        calls.push_back("create banner " + unit);
    }
    void SetBannerBackgroundColor(const std::string&, Sdk::Color c) override { bannerColor = c; }
    void ShowBanner(const std::string&) override {
        // Throws before recording, so a failed show leaves no entry in calls.
        if (bannerThrows)
            throw std::runtime_error("banner view gone");
        calls.push_back("show banner");
    }
    void HideBanner(const std::string&) override { calls.push_back("hide banner"); }
    void CreateMRec(const std::string&, Sdk::AdViewPosition) override { calls.push_back("create mrec"); }
    void ShowMRec(const std::string&) override { calls.push_back("show mrec"); }
    void HideMRec(const std::string&) override { calls.push_back("hide mrec"); }

    int LoadCount(FullScreenFormat f) const {
        int n = 0;
        // Adds each comparison as 0 or 1: loads for Interstitial, Rewarded, Interstitial give 2
        // for Interstitial.
        for (auto& l : loads)
            n += l.first == f;
        return n;
    }

    std::function<void(const Sdk::SdkConfiguration&)> initialized;
    // The value comes back as the country code of the reported revenue.
    Sdk::SdkConfiguration config{"FR"};
    std::string userId, sdkKey;
    std::map<FullScreenFormat, Sdk::FullScreenEvents> events;
    std::map<FullScreenFormat, bool> ready;
    std::vector<std::pair<FullScreenFormat, std::string>> loads;
    std::vector<std::tuple<FullScreenFormat, std::string, std::string>> shows;
    Sdk::BannerEvents bannerEvents;
    // Starts opaque, so an alpha of 0 later proves that the colour was really set.
    Sdk::Color bannerColor{1, 1, 1, 1};
    std::vector<std::string> calls;
    bool bannerThrows = false;
};

class FakeAttribution : public Sdk::IAttributionSdk {
public:
    std::string AttributionId() const override { return "install-42"; }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        sent.push_back({name, values});
    }
    // Kept in call order, which the tests compare as a whole.
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> sent;
};

class FakeReachability : public Sdk::IReachability {
public:
    bool IsReachable() const override { return online; }
    bool online = true;
};

class FakeAppOpenAd : public Sdk::IAppOpenAd {
public:
    void SetEvents(Sdk::AppOpenAdEvents ev) override { events = std::move(ev); }
    void Show() override { ++shows; }
    Sdk::AppOpenAdEvents events;
    int shows = 0;
};

// Loads complete when the test says, with an advert or an error.
class FakeMobileAds : public Sdk::IMobileAdsSdk {
public:
    void LoadAppOpenAd(const std::string& unit, Sdk::ScreenOrientation orientation, const Sdk::AdRequest&,
                       LoadCompletion completion) override {
        // The flag beside the unit is true for a portrait request.
        requests.push_back({unit, orientation == Sdk::ScreenOrientation::Portrait});
        pending.push_back(std::move(completion));
    }
    // Completes the oldest pending load.
    std::shared_ptr<FakeAppOpenAd> Succeed() {
        auto ad = std::make_shared<FakeAppOpenAd>();
        // Take removes the completion before it runs, so a completion that starts another load can
        // append to pending without disturbing the one being executed.
        Take()(ad, std::nullopt);
        return ad;
    }
    void Fail() { Take()(nullptr, Sdk::ErrorInfo{3, "NoFill", "no fill"}); }
    std::vector<std::string> Units() const {
        std::vector<std::string> u;
        for (auto& r : requests)
            u.push_back(r.first);
        return u;
    }

    std::vector<std::pair<std::string, bool>> requests;
    std::vector<LoadCompletion> pending;

private:
    // Needs at least one pending load, since front() on an empty vector is undefined. Completions
    // leave in the order they were requested.
    LoadCompletion Take() {
        auto c = std::move(pending.front());
        pending.erase(pending.begin());
        return c;
    }
};

// The ids reappear literally in the expectations, as in "create banner banner-unit". The order of
// the app-open units is the order in which they are tried.
inline Sdk::AdBuildSettings TestSettings() {
    Sdk::AdBuildSettings s;
    s.sdkKey = "key";
    s.interstitialAdUnitId = "inter-unit";
    s.rewardedAdUnitId = "reward-unit";
    s.bannerAdUnitId = "banner-unit";
    s.appOpenAdUnitIds = {"open-1", "open-2", "open-3"};
    return s;
}

} // namespace ads_test
