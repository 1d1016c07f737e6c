/*
 * Checks how the game queues and delivers analytics events and how it takes remote values, using
 * real HTTP servers on the loopback address. The tests that need a server write its address into
 * the user's settings before the game starts, then alternate between reading the analytics answer
 * and stepping frames until the wanted condition holds. A run can reuse the data folder of an
 * earlier one, which is how events and remote values are followed across a restart. What counts as
 * delivered is judged by what the collector stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "tests/app/GameProcess.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "tools/collector/CollectorServer.h"

namespace {

using nlohmann::json;

// A reply that is not JSON yields a discarded value rather than an exception at this point.
json Ask(GameProcess& game, const std::string& line) {
    return json::parse(game.Ask(line), nullptr, false);
}

// The extra text goes in just before the closing brace, so it has to bring its own leading comma:
// ,"flush":true makes {"cmd":"analytics","flush":true}.
json Analytics(GameProcess& game, const std::string& extra = "") {
    return Ask(game, R"({"cmd":"analytics")" + extra + "}");
}

// Points the game of `dir` at `base` ("http://127.0.0.1:port") through the user's settings file.
void PointAt(const TempDir& dir, const std::string& base, int batchSize = 5) {
    // An output stream does not create folders, so without this the settings file would silently
    // not be written.
    std::filesystem::create_directories(dir.path() / "config");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before a caller launches the game.
    std::ofstream(dir.path() / "config" / "build-settings.json") << json{
        {"analytics",
         {{"eventsUrl", base + "/v1/events"},
          {"remoteConfigUrl", base + "/v1/config"},
          {"batchSize", batchSize},
          {"flushSeconds", 0},
          {"timeoutSeconds", 2}}}}.dump();
}

// Two runs given the same folder share everything the first one saved. The seed is fixed, and the
// offline switch is the one difference between them.
std::vector<std::string> GameArgs(const TempDir& dir, bool offline = false) {
    std::vector<std::string> args{"--headless",        "--automation", "--data-dir",
                                  dir.path().string(), "--seed",       "5"};
    if (offline)
        args.push_back("--offline");
    return args;
}

// Steps until `done(analytics answer)` holds, 10 frames at a time (bounded).
bool StepUntil(GameProcess& game, const std::function<bool(const json&)>& done, int steps = 600) {
    // The condition is tested before each step, so one that already holds costs no frames. The
    // default bound is 600 rounds of 10 frames, 6000 in all, after which the caller's assertion
    // fails instead of the test hanging.
    for (int i = 0; i < steps; ++i) {
        if (done(Analytics(game)))
            return true;
        Ask(game, R"({"cmd":"step","frames":10})");
    }
    return false;
}

// Runs the project's collector inside the test process, with its database and remote document in
// the given folder. That folder has to outlive this object.
struct Collector {
    explicit Collector(const TempDir& dir, const std::string& document = "{}") {
        std::ofstream(dir.path() / "remote.json") << document;
        CollectorServer::Options o;
        // Port 0 lets the system pick a free port, so tests running side by side do not collide.
        // The port actually taken is read back through the server.
        o.port = 0;
        o.database = dir.path() / "collector.db";
        o.configDocument = dir.path() / "remote.json";
        std::string error;
        server = CollectorServer::Create(o, error);
        EXPECT_TRUE(server) << error;
        server->Start();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(server->port()); }
    // Returns a multiset so that an event stored twice is seen as two. User properties carry no
    // name and are listed with a "property:" prefix.
    std::multiset<std::string> Names() {
        httplib::Client client("127.0.0.1", server->port());
        auto res = client.Get("/v1/events");
        // A request that gets no answer counts as an empty list, so the caller's count checks fail
        // rather than a null result being read.
        const json stored = res ? json::parse(res->body) : json{{"events", json::array()}};
        std::multiset<std::string> names;
        for (const auto& e : stored["events"])
            names.insert(e["event"].value("name", "property:" + e["event"].value("user_property", "")));
        return names;
    }
    std::unique_ptr<CollectorServer> server;
};

// Events the game has taken are on disk: a kill -9 in the middle of a send loses none of them,
// and the next run delivers each once.
TEST(AnalyticsApp, AKillDuringSendingLosesNoAcceptedEvent) {
    TempDir dir, collectorDir;
    Collector collector(collectorDir);
    httplib::Client forward("127.0.0.1", collector.server->port());
    // Sits between game and collector, passing requests on and copying status and body back, with
    // 502 when the collector does not answer. It is declared after the client its handler refers
    // to, so it is destroyed first.
    LoopbackServer gate([&](const httplib::Request& req, httplib::Response& res) {
        auto r = req.method == "POST" ? forward.Post(req.path, req.body, "application/json")
                                      : forward.Get(req.path);
        res.status = r ? r->status : 502;
        if (r)
            res.set_content(r->body, "application/json");
    });
    PointAt(dir, gate.Url(""));
    std::vector<std::string> markers;
    {
        // The gate is held before the game starts, so nothing from the first run can reach the
        // collector.
        gate.Hang();
        GameProcess game(GameArgs(dir));
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(StepUntil(game, [](const json& a) { return a["servicesInitialized"] == true; }));
        // Four batches of ten give forty distinct names, qa_0_0 to qa_3_9, so each event can be
        // counted on its own later.
        for (int batch = 0; batch < 4; ++batch) {
            json names = json::array();
            for (int i = 0; i < 10; ++i) {
                markers.push_back("qa_" + std::to_string(batch) + "_" + std::to_string(i));
                names.push_back(markers.back());
            }
            ASSERT_EQ(Analytics(game, R"(,"log":)" + names.dump())["ok"], true);
            Ask(game, R"({"cmd":"step","frames":2})");
        }
        // This is the moment worth killing at: no event is left only in memory, and at least one
        // request is stuck at the gate.
        ASSERT_TRUE(
            StepUntil(game, [&](const json& a) { return a["waitingInMemory"] == 0 && gate.requests > 0; }));
        EXPECT_EQ(Analytics(game)["sent"], 0);
        // No quit command comes first, so an orderly shutdown gets no chance to save anything.
        // What survives was on disk already.
        game.Kill();
    }
    gate.Release();
    GameProcess again(GameArgs(dir));
    ASSERT_TRUE(again.started());
    // An empty queue is not enough by itself. Something must also have been sent, or a queue that
    // was simply lost would end the wait.
    ASSERT_TRUE(StepUntil(again, [](const json& a) { return a["queued"] == 0 && a["sent"].get<int>() > 0; }));
    const auto names = collector.Names();
    for (const auto& m : markers)
        EXPECT_EQ(names.count(m), 1u) << m;
    again.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(again.Finish(), 0) << again.stderrText();
}

// A collector that hangs, answers garbage, fails or sends far too much: the game plays on,
// frames keep coming, the events wait in the queue and quitting is not held up.
TEST(AnalyticsApp, AMisbehavingCollectorLeavesTheGameUnaffected) {
    enum class Mode { Hang, Garbage, Fail, Huge };
    for (Mode mode : {Mode::Hang, Mode::Garbage, Mode::Fail, Mode::Huge}) {
        SCOPED_TRACE(static_cast<int>(mode));
        TempDir dir;
        // The oversized body is 4 << 20, or 4194304, opening braces, which is too much data and
        // also not valid JSON.
        LoopbackServer bad([mode](const httplib::Request&, httplib::Response& res) {
            if (mode == Mode::Garbage)
                res.set_content("\x7f\xfe{not json", "application/json");
            else if (mode == Mode::Fail)
                res.status = 500;
            else
                res.set_content(std::string(4 << 20, '{'), "application/json");
        });
        if (mode == Mode::Hang)
            bad.Hang();
        // A batch size of one lets a single event make up a batch, so the server's behaviour is
        // met early in the run.
        PointAt(dir, bad.Url(""), 1);
        GameProcess game(GameArgs(dir));
        ASSERT_TRUE(game.started());
        // The flag turns true in all four modes although no usable document arrives. The remote
        // values are then checked to be an empty object.
        ASSERT_TRUE(StepUntil(game, [](const json& a) { return a["remoteConfigLoaded"] == true; }));
        // The frame counter is the measure of the game playing on: five steps of 60 must land
        // exactly on before + 60 up to before + 300.
        const long before = Ask(game, R"({"cmd":"step","frames":1})")["frame"];
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(Ask(game, R"({"cmd":"step","frames":60})")["frame"], before + 60 * (i + 1));
        const json state = Ask(game, R"({"cmd":"state"})");
        EXPECT_EQ(state["state"], "LOBBY");
        const json a = Analytics(game);
        EXPECT_EQ(a["sent"], 0);
        EXPECT_GT(a["queued"].get<int>(), 0);
        EXPECT_EQ(a["remote"], json::object());
        game.Ask(R"({"cmd":"quit"})");
        EXPECT_EQ(game.Finish(), 0) << game.stderrText();
    }
}

// The remote values of a run with network answer the next run without it; --offline sends
// and fetches nothing.
TEST(AnalyticsApp, OfflineRunsSendNothingAndKeepTheLastRemoteValues) {
    TempDir dir, collectorDir;
    Collector collector(collectorDir, R"({"min_value_revenue": 0.25, "title": "spring"})");
    PointAt(dir, collector.Base());
    {
        GameProcess game(GameArgs(dir));
        ASSERT_TRUE(StepUntil(game, [](const json& a) { return a["remote"].contains("title"); }));
        // The document holds the number 0.25, but remote values are reported as text, so the
        // comparison is with a string.
        EXPECT_EQ(Analytics(game)["remote"]["min_value_revenue"], "0.25");
        ASSERT_TRUE(StepUntil(game, [](const json& a) { return a["sent"].get<int>() >= 3; }));
        game.Ask(R"({"cmd":"quit"})");
        EXPECT_EQ(game.Finish(), 0) << game.stderrText();
    }
    // Taken after the first game has exited, so no late delivery from that run can change the
    // baseline.
    const auto storedBefore = collector.server->StoredEvents();
    // The settings still point at the running collector. The offline switch is therefore what
    // keeps events back, not an unreachable address.
    GameProcess offline(GameArgs(dir, true));
    ASSERT_TRUE(StepUntil(offline, [](const json& a) { return a["remoteConfigLoaded"] == true; }));
    offline.Ask(R"({"cmd":"step","frames":120})");
    // Even an explicit flush must leave the events in the queue.
    const json a = Analytics(offline, R"(,"flush":true)");
    EXPECT_EQ(a["sending"], false);
    EXPECT_EQ(a["remote"]["title"], "spring");
    EXPECT_GT(a["queued"].get<int>(), 0);
    offline.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(offline.Finish(), 0) << offline.stderrText();
    EXPECT_EQ(collector.server->StoredEvents(), storedBefore);
}

// The cases cover a number and a string where a boolean belongs, and a log that is not a list,
// holds an empty name or holds a number. Each is refused with an error, and the session still
// quits normally.
TEST(AnalyticsApp, TheAnalyticsCommandRefusesMalformedFields) {
    TempDir dir;
    GameProcess game(GameArgs(dir, true));
    for (const char* line : {R"({"cmd":"analytics","flush":1})", R"({"cmd":"analytics","sending":"no"})",
                             R"({"cmd":"analytics","log":"x"})", R"({"cmd":"analytics","log":[""]})",
                             R"({"cmd":"analytics","log":[3]})"}) {
        const json answer = Ask(game, line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer.contains("error")) << line;
    }
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

} // namespace
