#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineSubsystem.h"

namespace engine {

class Engine;

struct WebRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::vector<std::string> headers; // "Name: value"
    // The whole transfer, name lookup included; a server that stops answering ends here.
    long timeoutMs = 10000;
    long connectTimeoutMs = 5000;
    // A longer answer is cut off and reported as an error, never kept.
    std::size_t maxResponseBytes = 1 << 20;
};

struct WebResponse {
    int status = 0;    // HTTP status, 0 when no answer came
    std::string body;  // empty unless an answer came within the size limit
    std::string error; // why the transfer failed; empty when an answer came
    bool canceled = false;
    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

// One blocking transfer on the calling thread (never the main thread). Only http and https
// URLs are followed; redirects are not. `cancel` aborts a running transfer when it turns true.
WebResponse PerformWebRequest(const WebRequest& request, const std::atomic<bool>* cancel = nullptr);

// Web requests for the main loop: transfers run on worker threads and each completion runs on
// the main loop at the start of the next frame (or at DispatchCompleted). The number of
// requests waiting is bounded; Send refuses one more.
class WebRequests final : public EngineSubsystem {
public:
    using Completion = std::function<void(const WebResponse&)>;

    // With an engine, completions are handed over at its input stage every frame.
    explicit WebRequests(Engine* engine, int workers = 2, std::size_t maxWaiting = 32);
    // Stops the transfers under way; their completions never run.
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    bool Send(WebRequest request, Completion done);
    // Runs `task` on the main loop with the next completions (for answers known at once that
    // must still arrive later, as every completion does).
    void Post(std::function<void()> task);
    // Runs the completions that arrived since the last call; returns how many ran.
    int DispatchCompleted();
    std::size_t InFlight() const;

    void ProcessInput() override { DispatchCompleted(); }

private:
    struct Job {
        WebRequest request;
        Completion done;
    };
    struct Finished {
        WebResponse response;
        Completion done;
    };
    void Work();

    Engine* engine_;
    std::size_t maxWaiting_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> waiting_;
    std::vector<Finished> finished_;
    std::size_t running_ = 0;
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

} // namespace engine
