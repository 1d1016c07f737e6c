/*
 * Builds a whole analytics stack inside one temp folder: preferences, engine, web requests, upload
 * queue, event service and remote values, created in the order they depend on each other. A test
 * moves main-loop work along by calling Tick and reads the outcome from the queue database, the
 * captured log or the static facades. The installed service pointers and the log sink are
 * process-wide, so two worlds must not overlap, and the destructor withdraws them before their
 * targets go. A second world on the same folder behaves like a restart, because the file names are
 * fixed.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/EventStore.h"
#include "services/analytics/EventUploader.h"
#include "services/analytics/GameService.h"
#include "services/analytics/RemoteConfigService.h"
#include "services/analytics/VantorRemoteConfig.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

// The analytics services as the app puts them together, on a headless engine with a real
// preference store, a real event queue and the remote values in a temp folder. Nothing is sent
// unless a test gives an events URL; the remote values come from `configUrl`.
struct WorldOptions {
    explicit WorldOptions(std::string config = "", bool net = true) : configUrl(std::move(config)), network(net) {}
    std::string configUrl;
    bool network = true;
    std::string eventsUrl;
    std::size_t maxQueued = 20000;
};

struct AnalyticsWorld {
    using Options = WorldOptions;

    explicit AnalyticsWorld(const TempDir& dir) : AnalyticsWorld(dir, WorldOptions{}) {}
    AnalyticsWorld(const TempDir& dir, WorldOptions o) : options(o) {
        app = std::make_unique<engine::ApplicationContext>(engine::Prefs::Open(dir.path() / "prefs.db"),
                                                           engine::AppPaths{dir.path(), dir.path(), dir.path()});
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{7});
        web = std::make_unique<engine::WebRequests>(engine.get());
        std::string error;
        UploaderSettings up;
        up.url = o.eventsUrl;
        // No flush delay, a two-second time-out and retry pauses of 50 to 200 ms keep polling
        // tests short.
        up.flushSeconds = 0;
        up.maxQueuedEvents = o.maxQueued;
        up.timeoutMs = 2000;
        up.retryMinSeconds = 0.05;
        up.retryMaxSeconds = 0.2;
        uploader = std::make_unique<EventUploader>(EventStore::Open(dir.path() / "analytics.db", error), up);
        // The `network` option governs both sending here and fetching below, so one flag makes the
        // whole world offline.
        uploader->SetSending(o.network);
        service = std::make_unique<AnalyticsService>(uploader.get());
        // Install is given a raw pointer while this object keeps ownership, hence the
        // Install(nullptr) in the destructor.
        AnalyticsService::Install(service.get());
        RemoteConfigService::Settings rc;
        rc.url = o.configUrl;
        rc.fetchEnabled = o.network;
        rc.timeoutMs = 2000;
        rc.maxDocumentBytes = 4096;
        rc.cacheFile = dir.path() / "remote-config.json";
        // Read through the application clock at each call, so a test that advances that clock ages
        // fetched values without waiting.
        rc.now = [this] { return engine::Application::clock().Now(); };
        remote = std::make_unique<RemoteConfigService>(*web, rc);
        // The set-up state is static and would otherwise carry over from an earlier world in the
        // same process.
        VantorRemoteConfig::Reset();
        VantorRemoteConfig::Install(remote.get());
        engine::Debug::SetSink([this](int, std::string_view line) { log.emplace_back(line); });
        Analytics::ClearRecentEvents();
    }
    // The hooks go first, so nothing global points into this object while it is taken apart. The
    // explicit resets then put the engine ahead of the services its scene uses; plain reverse
    // member order would destroy `remote`, `service` and `uploader` before it.
    ~AnalyticsWorld() {
        engine::Debug::SetSink(nullptr);
        VantorRemoteConfig::Install(nullptr);
        VantorRemoteConfig::Reset();
        AnalyticsService::Install(nullptr);
        engine.reset(); // the game service goes with its scene
        remote.reset();
        web.reset();
        service.reset();
        uploader.reset();
    }

    // The game scene's service object; its start-up runs on the first frame.
    GameService* AddGameService() {
        engine::GameObject* go = engine::GameObject::Create("Services");
        return go->AddComponent<GameService>();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->Tick(engine::Engine::kHeadlessDelta);
    }
    // Ticks until the services are up and the first fetch has ended (bounded).
    bool StartServices() {
        GameService* gs = AddGameService();
        // Each poll runs a frame, because the start-up advances with the main loop. True means the
        // fetch ended, not that it succeeded or that its values are active yet.
        return WaitFor([&] {
            Tick();
            return gs->IsLoadRemoteConfigSucces && VantorRemoteConfig::InitSuccess();
        });
    }
    // Every record the service queued, oldest first (waits until the writer has stored them).
    template <class Json = nlohmann::json> std::vector<Json> Queued(const TempDir& dir) {
        WaitFor([&] { return uploader->GetStats().waitingInMemory == 0; });
        std::string error;
        // A second store on the same file shows what is on disk, so events already sent and
        // removed are absent.
        auto store = EventStore::Open(dir.path() / "analytics.db", error);
        std::vector<Json> out;
        // The limit lies above the default bound of 20000 queued events, so a default queue is
        // read whole.
        for (const auto& row : store->Oldest(100000))
            out.push_back(Json::parse(row.body));
        return out;
    }
    std::vector<std::string> QueuedNames(const TempDir& dir) {
        std::vector<std::string> names;
        // A record without a name is a user property: one for "level" is listed as
        // "property:level".
        for (const auto& r : Queued(dir))
            names.push_back(r.contains("name") ? r["name"].get<std::string>()
                                               : "property:" + r["user_property"].get<std::string>());
        return names;
    }
    bool Logged(const std::string& line) const {
        for (const auto& l : log)
            if (l.find(line) != std::string::npos)
                return true;
        return false;
    }

    Options options;
    // Not reset in the destructor body, so the application context outlives the services above it.
    std::unique_ptr<engine::ApplicationContext> app;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::WebRequests> web;
    std::unique_ptr<EventUploader> uploader;
    std::unique_ptr<AnalyticsService> service;
    std::unique_ptr<RemoteConfigService> remote;
    // Filled by the debug sink; tests clear it to match lines from a later step only.
    std::vector<std::string> log;
};
