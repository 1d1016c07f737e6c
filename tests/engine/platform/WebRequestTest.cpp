/*
 * Drives the web client against a server in the same process: first the blocking
 * PerformWebRequest, then the queued WebRequests, whose callbacks run inside Engine::Tick. Hang()
 * stalls answers until Release(), and the server's request count tells a test when a transfer has
 * arrived, so steps are ordered by arrival and not by guessed sleeps.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/platform/WebRequest.h"
#include "tests/support/LoopbackServer.h"

namespace {

using engine::WebRequest;
using engine::WebResponse;

TEST(WebRequest, TransfersAnswerWithinTheirLimitsOrSayWhyNot) {
    LoopbackServer server([](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/big")
            res.set_content(std::string(100000, 'b'), "application/octet-stream");
        else if (req.path == "/missing")
            res.status = 404;
        else
            res.set_content("echo:" + req.body, "text/plain");
    });
    struct Case {
        const char* what;
        WebRequest request;
        int status;
        const char* body;
        bool failed;
    };
    WebRequest post;
    post.method = "POST";
    post.url = server.Url("/echo");
    post.body = "hello";
    WebRequest big;
    big.url = server.Url("/big");
    big.maxResponseBytes = 1000;
    WebRequest missing;
    missing.url = server.Url("/missing");
    WebRequest file;
    file.url = "file:///etc/hostname";
    WebRequest nobody;
    nobody.url = "http://127.0.0.1:9/"; // discard port: nothing listens
    // Status and error are separate: a 404 is a complete answer without an error, while the 100000
    // byte body breaks its limit of 1000 and keeps status 200 with an empty body and an error.
    // With no HTTP answer the status is 0.
    const Case cases[] = {
        {"post", post, 200, "echo:hello", false}, {"too large", big, 200, "", true},
        {"not found", missing, 404, "", false},   {"not http", file, 0, "", true},
        {"refused", nobody, 0, "", true},
    };
    for (const Case& c : cases) {
        const WebResponse r = engine::PerformWebRequest(c.request);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.body, c.body) << c.what;
        EXPECT_EQ(!r.error.empty(), c.failed) << c.what << ": " << r.error;
    }
}

TEST(WebRequest, AHungServerEndsAtTheTimeOutOrWhenCanceled) {
    LoopbackServer server(
        [](const httplib::Request&, httplib::Response& res) { res.set_content("late", "text/plain"); });
    server.Hang();
    WebRequest request;
    request.url = server.Url("/");
    request.timeoutMs = 200;
    const WebResponse timedOut = engine::PerformWebRequest(request);
    EXPECT_FALSE(timedOut.error.empty());
    EXPECT_FALSE(timedOut.canceled);

    // Far longer than the test should take, so the cancel flag and not the time-out ends the
    // second transfer.
    request.timeoutMs = 60000;
    std::atomic<bool> cancel{false};
    std::thread canceler([&] {
        // The timed-out request was the first to arrive, so a count of two means the one to cancel
        // is under way.
        WaitFor([&] { return server.requests >= 2; });
        cancel = true;
    });
    const WebResponse canceled = engine::PerformWebRequest(request, &cancel);
    canceler.join();
    EXPECT_TRUE(canceled.canceled);
}

// Completions run on the main loop, at the next frame; the queue of waiting requests is bounded
// and whatever is under way when the client goes never calls back.
TEST(WebRequest, CompletionsArriveOnTheFrameLoopAndTheQueueIsBounded) {
    LoopbackServer server(
        [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    engine::Engine engine;
    const auto mainThread = std::this_thread::get_id();
    int done = 0;
    {
        // One worker and room for two waiting: one hanging plus two queued are accepted, and the
        // fourth Send is refused.
        engine::WebRequests web(&engine, 1, 2);
        WebRequest request;
        request.url = server.Url("/");
        server.Hang();
        bool onMain = true;
        auto count = [&](const WebResponse& r) {
            onMain = onMain && std::this_thread::get_id() == mainThread;
            done += r.body == "ok";
        };
        EXPECT_TRUE(web.Send(request, count)); // taken by the worker, hangs
        // Until the worker has taken the first request it may still fill a waiting place, and the
        // third Send could then be refused.
        ASSERT_TRUE(WaitFor([&] { return server.requests >= 1; }));
        EXPECT_TRUE(web.Send(request, count));
        EXPECT_TRUE(web.Send(request, count));
        EXPECT_FALSE(web.Send(request, count)) << "two wait already";
        server.Release();
        // The wait has to tick the engine itself, since callbacks run only from there.
        ASSERT_TRUE(WaitFor([&] {
            engine.Tick(engine::Engine::kHeadlessDelta);
            return done == 3;
        }));
        EXPECT_TRUE(onMain);
        server.Hang();
        EXPECT_TRUE(web.Send(request, count));
        ASSERT_TRUE(WaitFor([&] { return server.requests >= 4; }));
    } // gone while a transfer hangs: it is abandoned, not waited for
    // A callback left over from the destroyed client would run in this tick and use count and
    // onMain after their scope ended; done staying at 3 shows that none counted.
    engine.Tick(engine::Engine::kHeadlessDelta);
    EXPECT_EQ(done, 3);
}

} // namespace
