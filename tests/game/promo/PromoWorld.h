/*
 * Sets up the surroundings that tests of the promotion panel run in: a headless engine, a
 * preference store on disk, a web client and a browser that records links in place of opening
 * them. The constructor publishes these through PromotionServices, MakePanel builds a hidden panel
 * by hand, and RunUntil or Settle run frames while worker threads fetch answers. The environment
 * variables, the installed services, the panel's static data and the debug sink belong to the
 * whole process, so two worlds must not be alive at once.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/promo/AppInfoItem.h"
#include "game/promo/PromotionServices.h"
#include "game/ui/screens/MoreGamePanel.h"
#include "tests/support/TempDir.h"

// What the store link would have opened.
class RecordingUrlOpener final : public engine::UrlOpener {
public:
    // Refused links are not recorded, so an entry in `opened` proves both that the caller asked
    // and that the link passed IsBrowsableUrl.
    bool Open(const std::string& url, std::string* error) override {
        if (!engine::IsBrowsableUrl(url)) {
            if (error)
                *error = "refused";
            return false;
        }
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// A headless engine with a real preference store and data folder under `root/data`, the
// desktop's application folders under `root/apps-*` (as XDG variables), a web client and a
// recording browser installed for the panel.
struct PromoWorld {
    explicit PromoWorld(const std::filesystem::path& root, std::string endpoint = "", bool online = true)
        : data(root / "data"), userApps(root / "apps-user"), systemApps(root / "apps-system") {
        std::filesystem::create_directories(data);
        setenv("XDG_DATA_HOME", userApps.c_str(), 1);
        // The XDG rules call for relative entries to be ignored, so a lookup has to pass over the
        // first entry to reach systemApps.
        setenv("XDG_DATA_DIRS", (std::string("relative/ignored:") + systemApps.string()).c_str(), 1);
        app = std::make_unique<engine::ApplicationContext>(engine::Prefs::Open(data / "prefs.db"),
                                                           engine::AppPaths{data, data, data});
        app->reachability.forced = online;
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{11});
        web = std::make_unique<engine::WebRequests>(engine.get());
        // The services hold plain pointers into this world, and Install receives the address of a
        // member, so the destructor has to withdraw them.
        services.web = web.get();
        services.browser = &browser;
        services.endpoint = std::move(endpoint);
        services.packageName = "com.vantorteam.plushsniper";
        services.timeoutMs = 5000;
        PromotionServices::Install(&services);
        // This data is static and would otherwise carry over from a world built earlier in the
        // same process.
        MoreGamePanel::data().reset();
        engine::Debug::SetLogEnabled(true);
        engine::Debug::SetSink([this](int, std::string_view line) { log.emplace_back(line); });
    }
    ~PromoWorld() {
        // The sink captures `this`, so it is removed before anything else goes. The engine is then
        // destroyed while the web client, the installed services and the application context still
        // exist for whatever it tears down.
        engine::Debug::SetSink(nullptr);
        engine.reset();
        web.reset();
        PromotionServices::Install(nullptr);
        MoreGamePanel::data().reset();
        app.reset();
    }

    // A desktop entry that makes `package` count as installed.
    void Install(const std::string& package, bool system = false) {
        const auto dir = (system ? systemApps : userApps) / "applications";
        std::filesystem::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the entry is on disk when
        // Install returns. Install("a.b") writes apps-user/applications/a.b.desktop under the
        // root.
        std::ofstream(dir / (package + ".desktop")) << "[Desktop Entry]\nType=Application\nName=x\n";
    }

    // A panel laid out like the shipped one, with `slots` slots, hidden until Open.
    MoreGamePanel* MakePanel(int slots, std::string promoteDefault = "") {
        engine::GameObject* go = engine::GameObject::CreateDormant("MoreGamePanel", nullptr, nullptr);
        auto* panel = go->AddComponent<MoreGamePanel>();
        panel->PromoteDefault = std::move(promoteDefault);
        for (int i = 0; i < slots; ++i) {
            engine::GameObject* slot =
                engine::GameObject::Create("Slot" + std::to_string(i), &go->transform());
            auto* item = slot->AddComponent<AppInfoItem>();
            auto* player = slot->AddComponent<engine::VideoPlayer>();
            player->playOnAwake = false;
            // Creative, Name and Des hang below Ads, so switching Ads off hides the whole offer
            // while the slot object stays active.
            engine::GameObject* ads = engine::GameObject::Create("Ads", &slot->transform());
            ads->AddComponent<engine::Image>();
            item->btnOpen = ads->AddComponent<engine::Button>();
            item->gAds = ads;
            item->Icon =
                engine::GameObject::Create("Creative", &ads->transform())->AddComponent<engine::RawImage>();
            item->Name = engine::GameObject::Create("Name", &ads->transform())->AddComponent<engine::Text>();
            item->Des = engine::GameObject::Create("Des", &ads->transform())->AddComponent<engine::Text>();
            item->videoPlayer = player;
            panel->listGames.push_back(item);
        }
        go->Activate(false);
        return panel;
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->Tick(engine::Engine::kHeadlessDelta);
    }
    // Ticks (and lets the workers run) until `done` holds; false after `seconds` of real time.
    template <class F> bool RunUntil(F done, double seconds = 20) {
        // The limit is in real time because the workers run in real time, while each Tick advances
        // the game by a fixed step.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the first frame, so one that already holds returns true
        // without a Tick.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Real time for answers that must not come (a download that should not start).
    void Settle(double seconds = 0.5) {
        // The condition can't hold, so this runs frames for the whole period and a late answer
        // would still be delivered. With 2 ms of sleep a round, half a second gives about 250
        // frames at most.
        RunUntil([] { return false; }, seconds);
    }
    bool LogHas(const std::string& text) const {
        for (const auto& line : log)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::filesystem::path data, userApps, systemApps;
    std::unique_ptr<engine::ApplicationContext> app;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::WebRequests> web;
    RecordingUrlOpener browser;
    PromotionServices services;
    std::vector<std::string> log;
};

// Both the slot and its Ads object must be switched on. The panel above them is not consulted, so
// a slot can count as shown while the panel is hidden.
inline bool Shown(const AppInfoItem* slot) {
    return slot && slot->gameObject().activeSelf() && slot->gAds && slot->gAds->activeSelf();
}

inline int ShownSlots(const MoreGamePanel& panel) {
    int n = 0;
    for (const auto& slot : panel.listGames)
        n += Shown(slot.get());
    return n;
}
