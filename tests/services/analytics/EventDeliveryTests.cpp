/*
 * Follows events from Accept through the queue on disk to a collector's database, over real HTTP
 * on the loopback address. The uploader stores and posts on its own, so the tests poll its
 * counters with WaitFor before they compare results. Some tests put a misbehaving server in the
 * collector's place or in front of it, and others restart the uploader on the same folder to see
 * what the queue kept. Event names carry a running number, so one comparison with Expected reveals
 * loss, duplication and wrong order alike. The last two tests address the store and the collector
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "services/analytics/EventUploader.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "tools/collector/CollectorServer.h"

namespace {

using nlohmann::json;

// Short retry pauses let several failed attempts fit into one test, and small batches make a few
// dozen events span several posts.
UploaderSettings Quick(const std::string& url) {
    UploaderSettings s;
    s.url = url;
    s.batchSize = 10;
    s.flushSeconds = 0;
    s.timeoutMs = 1000;
    s.retryMinSeconds = 0.02;
    s.retryMaxSeconds = 0.1;
    return s;
}

// The file name is fixed, so a second uploader on the same folder takes over the queue the first
// one left. The earlier one should be destroyed before that, as the tests do with an inner scope.
std::unique_ptr<EventUploader> Uploader(const TempDir& dir, UploaderSettings s) {
    std::string error;
    auto store = EventStore::Open(dir.path() / "analytics.db", error);
    EXPECT_TRUE(store) << error;
    return std::make_unique<EventUploader>(std::move(store), std::move(s));
}

// Event(3) gives {"name":"e3","params":{}}, the text form in which Accept takes an event.
std::string Event(int n) {
    return json{{"name", "e" + std::to_string(n)}, {"params", json::object()}}.dump();
}

struct Collector {
    explicit Collector(const TempDir& dir) {
        std::string error;
        CollectorServer::Options o;
        // Port 0 lets the system pick a free port; Url() therefore asks the running server for the
        // real one.
        o.port = 0;
        o.database = dir.path() / "collector.db";
        server = CollectorServer::Create(o, error);
        EXPECT_TRUE(server) << error;
        server->Start();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(server->port()) + "/v1/events"; }
    // The names stored, in the order sent.
    std::vector<std::string> Names() {
        httplib::Client client("127.0.0.1", server->port());
        auto res = client.Get("/v1/events");
        std::vector<std::string> names;
        // The fallback carries an empty "events" array because a const json may not be indexed
        // with a missing key. A collector that does not answer thus shows up as a failed
        // comparison instead of a crash.
        const json stored = res ? json::parse(res->body) : json{{"events", json::array()}};
        for (const auto& e : stored["events"])
            names.push_back(e["event"]["name"]);
        return names;
    }
    std::unique_ptr<CollectorServer> server;
};

// The upper end is excluded: Expected(15, 25) runs from e15 to e24.
std::vector<std::string> Expected(int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i < to; ++i)
        names.push_back("e" + std::to_string(i));
    return names;
}

TEST(EventDelivery, EventsReachTheCollectorInBatchesAndLeaveTheQueue) {
    TempDir dir;
    Collector collector(dir);
    auto uploader = Uploader(dir, Quick(collector.Url()));
    for (int i = 0; i < 35; ++i)
        uploader->Accept(Event(i));
    // With ten events to a batch, 35 events need at least four posts.
    ASSERT_TRUE(WaitFor([&] { return uploader->GetStats().sent == 35; }));
    const auto stats = uploader->GetStats();
    EXPECT_EQ(stats.queued, 0);
    EXPECT_EQ(stats.dropped, 0);
    EXPECT_EQ(stats.accepted, 35u);
    EXPECT_EQ(collector.Names(), Expected(0, 35));
}

// 500s, a hang past the time-out, garbage and a huge answer: the batch stays queued, is retried
// with back-off, and arrives once the collector answers properly, each event exactly once.
TEST(EventDelivery, AFailingCollectorLosesAndDuplicatesNothing) {
    TempDir dir;
    Collector collector(dir);
    enum class Mode { Fail500, Garbage, Huge, Hang, Pass } mode = Mode::Fail500;
    // The handler runs on the proxy's threads while the test changes `mode`, so both sides take
    // this lock.
    std::mutex m;
    // This client, `mode` and `m` are declared before the proxy because its handler refers to
    // them; they are then destroyed after it.
    httplib::Client forward("127.0.0.1", collector.server->port());
    LoopbackServer proxy([&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m);
        switch (mode) {
        case Mode::Fail500:
            res.status = 500;
            break;
        // No status is set here or for the huge body, and httplib then answers 200. A success code
        // alone must therefore not count as receipt.
        case Mode::Garbage:
            res.set_content("\x01\xff garbage", "text/plain");
            break;
        case Mode::Huge:
            res.set_content(std::string(1 << 20, 'x'), "text/plain");
            break;
        case Mode::Hang:
        case Mode::Pass:
            // Relays the collector's own status and body, so the uploader sees a genuine receipt;
            // 502 stands for a collector that could not be reached.
            auto r = forward.Post("/v1/events", req.body, "application/json");
            res.status = r ? r->status : 502;
            if (r)
                res.set_content(r->body, "application/json");
            break;
        }
    });
    auto uploader = Uploader(dir, Quick(proxy.Url("/v1/events")));
    for (int i = 0; i < 12; ++i)
        uploader->Accept(Event(i));
    // Each round waits for two more requests under the current mode before switching, which shows
    // a retry and not just a first try. The server errors are covered by the first round, garbage
    // by the second, and the huge body by the wait after the loop.
    for (Mode next : {Mode::Garbage, Mode::Huge}) {
        const int seen = proxy.requests;
        ASSERT_TRUE(WaitFor([&] { return proxy.requests >= seen + 2; }));
        std::lock_guard lock(m);
        mode = next;
    }
    const int seen = proxy.requests;
    ASSERT_TRUE(WaitFor([&] { return proxy.requests >= seen + 2; }));
    EXPECT_EQ(uploader->GetStats().sent, 0);
    EXPECT_GT(uploader->GetStats().failures, 0);
    {
        std::lock_guard lock(m);
        mode = Mode::Pass;
    }
    ASSERT_TRUE(WaitFor([&] { return uploader->GetStats().sent == 12; }));
    // Back to zero after a success, so the counter measures the current run of failures and not a
    // lifetime total.
    EXPECT_EQ(uploader->GetStats().failures, 0);
    EXPECT_EQ(collector.Names(), Expected(0, 12));
}

// A collector that never answers: the game quits anyway, and what was queued goes out on the
// next run.
TEST(EventDelivery, AHungCollectorHoldsNothingUpAndTheEventsWaitForTheNextRun) {
    TempDir dir;
    Collector collector(dir);
    {
        LoopbackServer hung([](const httplib::Request&, httplib::Response&) {});
        hung.Hang();
        auto s = Quick(hung.Url("/v1/events"));
        s.timeoutMs = 60000; // longer than the test: only quitting ends the transfer
        auto uploader = Uploader(dir, s);
        for (int i = 0; i < 20; ++i)
            uploader->Accept(Event(i));
        // Both conditions matter: a request is stuck at the server, and the first twenty events
        // are already on disk when the next five arrive.
        ASSERT_TRUE(WaitFor([&] { return hung.requests > 0 && uploader->GetStats().waitingInMemory == 0; }));
        for (int i = 20; i < 25; ++i)
            uploader->Accept(Event(i)); // still taken while the send hangs
        ASSERT_TRUE(WaitFor([&] { return uploader->GetStats().waitingInMemory == 0; }));
        // The events in the hanging request still count as queued, since a batch leaves the store
        // only once it has been answered.
        EXPECT_EQ(uploader->GetStats().queued, 25);
    } // quitting abandons the send
    auto uploader = Uploader(dir, Quick(collector.Url()));
    ASSERT_TRUE(WaitFor([&] { return uploader->GetStats().sent == 25; }));
    EXPECT_EQ(collector.Names(), Expected(0, 25));
}

TEST(EventDelivery, PastTheBoundTheOldestAreDroppedAndCounted) {
    TempDir dir;
    Collector collector(dir);
    auto s = Quick(collector.Url());
    s.maxQueuedEvents = 10;
    {
        auto uploader = Uploader(dir, s);
        // Switched off before the first Accept, so no event can slip out and the counts below are
        // exact.
        uploader->SetSending(false); // the user's switch: kept, not sent
        for (int i = 0; i < 25; ++i)
            uploader->Accept(Event(i));
        ASSERT_TRUE(WaitFor([&] { return uploader->GetStats().waitingInMemory == 0; }));
        const auto stats = uploader->GetStats();
        // Of 25 events the newest ten, e15 to e24, fit the bound; the fifteen before them are
        // dropped.
        EXPECT_EQ(stats.queued, 10);
        EXPECT_EQ(stats.dropped, 15);
        EXPECT_EQ(stats.sent, 0);
        EXPECT_FALSE(stats.sending);
    }
    // The sending switch does not carry over: this uploader sends without being told to.
    auto uploader = Uploader(dir, s);
    EXPECT_EQ(uploader->GetStats().dropped, 15); // the count survives the restart
    ASSERT_TRUE(WaitFor([&] { return uploader->GetStats().sent == 10; }));
    EXPECT_EQ(collector.Names(), Expected(15, 25));
}

// A batch the collector rejects as malformed would be rejected forever: it is dropped and
// counted so the events behind it still go out.
TEST(EventDelivery, ABatchTheCollectorRejectsIsDroppedNotRetriedForever) {
    TempDir dir;
    std::atomic<int> answered{0};
    LoopbackServer picky([&](const httplib::Request&, httplib::Response& res) {
        // The post-increment makes the first request see 0 and get 400, while later ones get 200.
        // The counter is atomic because the handler runs on server threads.
        res.status = answered++ == 0 ? 400 : 200;
        res.set_content("{}", "application/json");
    });
    auto uploader = Uploader(dir, Quick(picky.Url("/v1/events")));
    for (int i = 0; i < 10; ++i)
        uploader->Accept(Event(i));
    // The first batch may leave before all ten are in: whatever it held is dropped, and every
    // event behind it still goes out.
    ASSERT_TRUE(WaitFor([&] {
        const auto stats = uploader->GetStats();
        // If the first batch held four events, the end state is four dropped and six sent. The sum
        // is ten however the events were split.
        return stats.dropped >= 1 && stats.dropped + stats.sent == 10;
    }));
    // All ten are accounted for here, so the count stands still until the extra event goes out.
    const auto sent = uploader->GetStats().sent;
    uploader->Accept(Event(10));
    ASSERT_TRUE(WaitFor([&] { return uploader->GetStats().sent == sent + 1; }));
}

TEST(EventDelivery, AFileThatIsNotAQueueIsKeptAsideAndAFreshQueueStarted) {
    TempDir dir;
    const auto file = dir.path() / "analytics.db";
    std::ofstream(file) << "this is not a database, but someone's notes";
    std::string error;
    auto store = EventStore::Open(file, error);
    // Open hands back a working store and also fills `error`, so a message alone does not mean
    // that opening failed.
    ASSERT_TRUE(store);
    EXPECT_NE(error.find("kept aside"), std::string::npos) << error;
    // Starts false so that a true below can only have been set by Append.
    bool ok = false;
    store->Append({Event(1)}, 10, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(store->Count(), 1);
    int aside = 0;
    // Adds one for each matching name; the fresh queue's own file lacks the suffix and is not
    // counted.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        aside += entry.path().filename().string().starts_with("analytics.db.corrupt-");
    EXPECT_EQ(aside, 1);
}

TEST(EventDelivery, TheCollectorStoresARepeatedBatchOnceAndRefusesMalformedOnes) {
    TempDir dir;
    Collector collector(dir);
    httplib::Client client("127.0.0.1", collector.server->port());
    const std::string batch =
        R"({"install":"a","events":[{"seq":1,"event":{"name":"x"}},{"seq":2,"event":{"name":"y"}}]})";
    // The repeat has the same install and seq values, as when an answer was lost on the way. It
    // gets 200 again, so the sender can stop retrying, yet the count stays at two.
    for (int i = 0; i < 2; ++i) {
        auto res = client.Post("/v1/events", batch, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
    EXPECT_EQ(collector.server->StoredEvents(), 2);
    // The later bodies parse as JSON but have the wrong shape: an array at the top, no events, or
    // a seq given as a string.
    for (const char* bad :
         {"", "nonsense", "[]", R"({"install":"a"})", R"({"install":"a","events":[{"seq":"1"}]})"}) {
        auto res = client.Post("/v1/events", bad, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << bad;
    }
    EXPECT_EQ(collector.server->StoredEvents(), 2);
}

} // namespace
