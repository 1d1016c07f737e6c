#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/SqlStatement.h"

namespace httplib {
class Server;
}

// The reference collector the game's analytics talk to: stores every event batch it receives in
// SQLite (a batch sent twice is stored once) and answers the remote configuration with the
// document it was given.
//   POST /v1/events   {"install": id, "events": [{"seq": n, "event": {...}}, ...]}
//   GET  /v1/config   the remote values document ({} when none is given)
//   GET  /v1/events   what was stored, oldest first: {"events": [{"install", "seq", "event"}]}
class CollectorServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 8787; // 0: any free port
        std::filesystem::path database;
        std::filesystem::path configDocument; // empty: answers {}
        std::size_t maxBatchBytes = 8 << 20;
    };

    // Null with `error` set when the database cannot be opened or the address not bound.
    static std::unique_ptr<CollectorServer> Create(const Options& options, std::string& error);
    ~CollectorServer();

    int port() const { return port_; }
    // Serves on a thread of its own until Stop or destruction.
    void Start();
    // Serves on the calling thread until Stop.
    void Run();
    void Stop();

    long long StoredEvents();

private:
    CollectorServer() = default;
    void Routes();
    // Returns the answer's status; `answer` is its body.
    int StoreBatch(const std::string& body, nlohmann::json& answer);
    nlohmann::json Stored();
    std::string ConfigDocument() const;

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::mutex dbMutex_;
    engine::SqlConnection db_;
    engine::SqlStatement insert_;
    std::thread thread_;
};
