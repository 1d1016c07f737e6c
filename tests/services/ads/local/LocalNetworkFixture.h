/*
 * Provides the world shared by the local ad network tests: an engine stepped by hand, a network
 * living in it, and a log of what the game hears. The constructor forces the network online, adds
 * the background-state recorder, takes the SDK interfaces and subscribes to both full-screen
 * formats. Tests then call those interfaces and step frames, and the callbacks fill log and
 * revenues. A test that replaces the network must take the platform from the new one and subscribe
 * again.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "services/ads/local/LocalAdNetwork.h"

namespace VantorTeam::Sdk::Services::Ads::Local::test {

// Notes what the game would hear of going to the background and back.
class AppStateRecorder : public engine::Behaviour {
public:
    explicit AppStateRecorder(std::vector<std::string>& log) : log_(log) {}
    void OnApplicationPause(bool paused) override { log_.push_back(paused ? "pause" : "resume"); }

private:
    std::vector<std::string>& log_;
};

// Every format has its own unit ids, so a load with another format's id can be told apart, and the
// durations are a few seconds at most to keep the number of stepped frames small.
inline GameBuildSettings TestSettings() {
    GameBuildSettings s;
    s.ads.interstitialAdUnitId = "00000000000000a1";
    s.ads.rewardedAdUnitId = "00000000000000b2";
    s.ads.bannerAdUnitId = "00000000000000c3";
    s.ads.appOpenAdUnitIds = {"ca-app-pub-0000000000000001/0000000001",
                              "ca-app-pub-0000000000000001/0000000002",
                              "ca-app-pub-0000000000000001/0000000003"};
    s.localNetwork.latencySeconds = 0.5;
    s.localNetwork.interstitialSeconds = 2;
    s.localNetwork.rewardedSeconds = 3;
    s.localNetwork.appOpenSeconds = 1;
    return s;
}

// A running engine (fixed 1/60 s frames) with the network in it, online, and a log of every
// SDK event and of the app's background state.
class LocalNetworkTest : public ::testing::Test {
protected:
    LocalNetworkTest()
        : events(engine), network(std::make_unique<LocalAdNetwork>(engine, TestSettings(), 7)) {
        network->ForceOnline(true);
        engine::GameObject::Create("App")->AddComponent<AppStateRecorder>(log);
        platform = network->Platform();
        Subscribe(Sdk::FullScreenFormat::Interstitial, "inter");
        Subscribe(Sdk::FullScreenFormat::Rewarded, "video");
    }

    // Sends each event of one format to the log as tag and event name, for example
    // "video.loadFailed:NoFill". The handlers run long after this returns, so they hold the tag by
    // value.
    void Subscribe(Sdk::FullScreenFormat format, std::string tag) {
        Sdk::FullScreenEvents e;
        e.loaded = [this, tag](auto&, auto&) { log.push_back(tag + ".loaded"); };
        e.loadFailed = [this, tag](auto&, const Sdk::ErrorInfo& error) {
            log.push_back(tag + ".loadFailed:" + error.name);
        };
        e.displayFailed = [this, tag](auto&, const Sdk::ErrorInfo& error, auto&) {
            log.push_back(tag + ".displayFailed:" + error.name);
        };
        e.displayed = [this, tag](auto&, auto&) { log.push_back(tag + ".displayed"); };
        e.clicked = [this, tag](auto&, auto&) { log.push_back(tag + ".clicked"); };
        e.hidden = [this, tag](auto&, auto&) { log.push_back(tag + ".hidden"); };
        e.revenuePaid = [this, tag](auto&, const Sdk::AdInfo& info) {
            log.push_back(tag + ".revenue");
            revenues.push_back(info.revenue);
        };
        e.rewardReceived = [this, tag](auto&, auto&, auto&) { log.push_back(tag + ".reward"); };
        platform.mediation->SetEvents(format, std::move(e));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Tick(engine::Engine::kHeadlessDelta);
    }
    // Adding 0.5 rounds to the nearest frame; without it a product just below a whole number would
    // lose a frame to the cast.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // Loads one advert of `format` and waits for it.
    void LoadReady(Sdk::FullScreenFormat format, const std::string& unit) {
        platform.mediation->Load(format, unit);
        Seconds(1);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(platform.mediation->IsReady(format, unit));
        // Drops the load's own event, so the log a test expects starts with what follows.
        log.clear();
    }

    const std::string inter = TestSettings().ads.interstitialAdUnitId;
    const std::string video = TestSettings().ads.rewardedAdUnitId;
    engine::Engine engine;
    engine::EventSystem events;
    std::vector<std::string> log;
    std::vector<double> revenues;
    // Declared after the engine, so it is built once the engine exists and destroyed before it.
    std::unique_ptr<LocalAdNetwork> network;
    Sdk::AdPlatform platform;
};

} // namespace VantorTeam::Sdk::Services::Ads::Local::test
