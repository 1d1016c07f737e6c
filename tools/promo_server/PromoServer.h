#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

// The reference promotion endpoint: the maker's other games as the panel reads them, with
// creatives drawn at start-up (a PNG, a JPEG and an MP4 clip).
//   GET /cross_promotion?PackageName=..&Platform=..   the promotion list
//   GET /creatives/<file>                             a creative's bytes
class PromoServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 8788; // 0: any free port
        int version = 1; // the creatives' version: a new one makes the game fetch them again
        int clipFrames = 45;
    };

    // Null with `error` set when the address cannot be bound or a creative not made.
    static std::unique_ptr<PromoServer> Create(const Options& options, std::string& error);
    ~PromoServer();

    int port() const { return port_; }
    std::string BaseUrl() const;
    // The list as served now.
    std::string ListDocument() const;
    // Serves on a thread of its own until Stop or destruction.
    void Start();
    void Stop();

    std::atomic<int> listRequests{0};
    std::atomic<int> creativeRequests{0};

private:
    PromoServer() = default;
    void Routes();

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::map<std::string, std::pair<std::string, std::string>> creatives_; // file: type, bytes
    std::thread thread_;
};
