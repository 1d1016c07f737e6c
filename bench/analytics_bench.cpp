// Analytics figures: what one event costs the main loop, how fast the queue drains into the
// reference collector, and what a hung collector does to the frame time of the running game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include <httplib.h>

#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/states/GameFSM.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/EventUploader.h"
#include "services/analytics/GameService.h"
#include "tools/collector/CollectorServer.h"

namespace {

// The random suffix keeps repeated or parallel runs out of each other's databases. The folder is
// created here, and removing it is left to the caller.
std::filesystem::path FreshDir(const char* what) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("plush-bench-") + what + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Both limits are one million, far above the 5000 events of the delivery benchmark, so its backlog
// does not reach them. The database lives in the given folder, so the uploader should be gone
// before that folder is removed.
std::unique_ptr<EventUploader> Uploader(const std::filesystem::path& dir, const std::string& url) {
    std::string error;
    UploaderSettings s;
    s.url = url;
    s.flushSeconds = 0.5;
    s.maxQueuedEvents = 1000000;
    s.maxWaitingEvents = 1000000;
    return std::make_unique<EventUploader>(EventStore::Open(dir / "analytics.db", error), s);
}

// One event as the game logs it, through the facade, with the services up and the queue real.
void BM_EventOnTheMainThread(benchmark::State& state) {
    const auto dir = FreshDir("event");
    {
        // The inner block destroys the service, the uploader and the engine, in that order, before
        // the folder with the open database is deleted.
        engine::Engine engine;
        auto uploader = Uploader(dir, "");
        AnalyticsService service(uploader.get());
        AnalyticsService::Install(&service);
        auto* gs = engine::GameObject::Create("Services")->AddComponent<GameService>();
        // Set by hand, because this benchmark never ticks the engine.
        gs->ServicesInitialized = true;
        int level = 0;
        for (auto _ : state) {
            // Argument 0 logs a level number, argument 1 a text. The number runs 1 to 998, then 0,
            // then 1 again, so the event varies from one iteration to the next.
            if (state.range(0) == 0)
                Analytics::LogEndGameWin(++level % 999);
            else
                Analytics::LogEventWatchVideo("video_x3_gold_end_game");
        }
        state.SetItemsProcessed(state.iterations());
        // The service is a local that was installed by pointer, so it is taken out before it goes
        // out of scope.
        AnalyticsService::Install(nullptr);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EventOnTheMainThread)->Arg(0)->Arg(1)->ArgName("withTextParameter");

// Events accepted at once, then timed until the reference collector has stored them all.
void BM_DeliveryToTheCollector(benchmark::State& state) {
    const auto dir = FreshDir("delivery");
    const int events = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts from empty databases; otherwise StoredEvents would already count
        // the previous round and the timed wait would end too early.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        CollectorServer::Options o;
        // Port 0 lets the system pick a free port, which is read back after Start to build the
        // address.
        o.port = 0;
        o.database = dir / "collector.db";
        std::string error;
        auto collector = CollectorServer::Create(o, error);
        collector->Start();
        auto uploader = Uploader(dir, "http://127.0.0.1:" + std::to_string(collector->port()) + "/v1/events");
        // Sending is held back while the backlog builds up, so no event reaches the collector
        // before the clock runs.
        uploader->SetSending(false);
        for (int i = 0; i < events; ++i)
            uploader->Accept(R"({"name":"level_win_005","params":{},"time":1798761600000,"session":1})");
        // Accepted events first wait in memory. Letting that count fall to zero keeps this step
        // out of the timed part.
        while (uploader->GetStats().waitingInMemory > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.ResumeTiming();
        uploader->SetSending(true);
        // Polling every 200 microseconds adds little to a figure reported in milliseconds.
        while (collector->StoredEvents() < events)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    state.SetItemsProcessed(state.iterations() * events);
    std::filesystem::remove_all(dir);
}
// Real time is used because the work happens on other threads while this one sleeps, so its own
// CPU time would say little. Three iterations of 5000 events give 15000 items for the rate.
BENCHMARK(BM_DeliveryToTheCollector)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A collector that takes connections and never answers.
struct HungCollector {
    HungCollector() {
        auto hang = [this](const httplib::Request&, httplib::Response&) {
            std::unique_lock lock(mutex);
            // The predicate guards against spurious wake-ups and lets a request that arrives after
            // the release return at once.
            release.wait(lock, [this] { return released; });
        };
        server.Get(".*", hang);
        server.Post(".*", hang);
        // Binding happens before the thread starts, so the port is already known when the
        // constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    // The order matters: handlers blocked in the wait have to be released before the server can
    // wind down, or the join would hang. The flag is set under the mutex so that no waiter misses
    // the change.
    ~HungCollector() {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        release.notify_all();
        server.stop();
        thread.join();
    }
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable release;
    // Guarded by the mutex; it turns true once, in the destructor.
    bool released = false;
};

// The running game in its lobby, logging an event every frame; arg 1: the collector hangs on
// every request (batches of one, so a send is always under way), arg 0: a healthy collector.
void BM_LobbyFrameWithCollector(benchmark::State& state) {
    const auto dir = FreshDir("frame");
    {
        // Both collectors are declared before the runtime, so even on the early return the game is
        // destroyed while its collector still exists.
        std::optional<HungCollector> hung;
        std::unique_ptr<CollectorServer> healthy;
        int port = 0;
        if (state.range(0) == 1) {
            // Built in place, since the mutex cannot be moved and the handlers keep a pointer to
            // this object.
            hung.emplace();
            port = hung->port;
        } else {
            CollectorServer::Options o;
            o.port = 0;
            o.database = dir / "collector.db";
            std::string error;
            healthy = CollectorServer::Create(o, error);
            healthy->Start();
            port = healthy->port();
        }
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        std::filesystem::create_directories(dir / "config");
        // Written before the runtime is created on this data folder. The temporary stream closes
        // at the end of the statement, so the file is complete by then. With a timeout of 30
        // seconds, a hung request stays pending over many frames.
        std::ofstream(dir / "config" / "build-settings.json")
            << R"({"analytics":{"eventsUrl":")" << base << R"(/v1/events","remoteConfigUrl":")" << base
            << R"(/v1/config","batchSize":1,"flushSeconds":0,"timeoutSeconds":30}})";
        CommandLine options;
        options.headless = true;
        options.dataDir = dir;
        std::string error;
        auto runtime = GameRuntime::Create(options, error);
        if (!runtime || !runtime->StartGame(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < 3600; ++i) {
            runtime->Tick();
            GameManager* gm = GameManager::Instance();
            // Ticks at least 122 times before it accepts the lobby, so the first frames of
            // start-up stay out of the measurement.
            if (i > 120 && gm && !gm->IsLevelLoading() && gm->GameStateController().CurrentStateId() == 0)
                break;
        }
        for (auto _ : state) {
            Analytics::LogEventByName("bench_probe");
            runtime->Tick();
        }
        // The game shuts down first, with its collector still up; the collector follows at the end
        // of the block, and the folder last.
        runtime.reset();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LobbyFrameWithCollector)->Arg(0)->Arg(1)->ArgName("hung")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
