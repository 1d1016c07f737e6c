#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

// A cpp-httplib server on a free loopback port whose answers the test scripts. `Hang()` makes
// every request wait until Release() (or the server's end), like a collector that stopped.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
        auto route = [this](const httplib::Request& req, httplib::Response& res) {
            ++requests;
            {
                std::unique_lock lock(mutex_);
                released_.wait(lock, [this] { return !hanging_; });
            }
            handler_(req, res);
        };
        server_.Get(".*", route);
        server_.Post(".*", route);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        Release();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void Hang() {
        std::lock_guard lock(mutex_);
        hanging_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            hanging_ = false;
        }
        released_.notify_all();
    }

    std::atomic<int> requests{0};

private:
    Handler handler_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool hanging_ = false;
};

// Waits (in real time, bounded) until `done` holds; the test then checks the outcome itself.
template <class F> bool WaitFor(F done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
