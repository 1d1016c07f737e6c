#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/SqlStatement.h"

// The durable queue of analytics events: its own SQLite file (WAL), so a crash or a closed game
// loses nothing it has taken. Ids only grow, so the collector can tell a resent batch from new
// events. Safe to call from several threads; each call is short.
class EventStore {
public:
    struct Row {
        long long id = 0;
        std::string body;
    };

    // A file that is not an event queue is renamed aside (".corrupt-<time>") and a fresh queue
    // started; `error` then says so. Null with `error` set when no queue can be made there.
    static std::unique_ptr<EventStore> Open(const std::filesystem::path& file, std::string& error);
    ~EventStore();

    // Adds the events in one transaction, then drops the oldest beyond `maxEvents`; returns how
    // many were dropped (also added to the "dropped" counter). False from `ok` when the write failed.
    std::size_t Append(const std::vector<std::string>& bodies, std::size_t maxEvents, bool& ok);
    std::vector<Row> Oldest(std::size_t count);
    // Forgets every event up to and including `lastId`.
    void Remove(long long lastId);
    long long Count();

    // Totals kept with the queue, so they survive restarts: "sent", "dropped".
    long long Counter(const char* name);
    void AddToCounter(const char* name, long long delta);
    // A random id made on first use; sent with every batch.
    const std::string& InstallId() const { return installId_; }

private:
    explicit EventStore(engine::SqlConnection db) : db_(std::move(db)) {}
    static std::unique_ptr<EventStore> OpenOnce(const std::filesystem::path& file, std::string& error,
                                                bool& foreign);
    bool Prepare(std::string& error);
    void AddLocked(const char* name, long long delta);

    std::mutex mutex_;
    engine::SqlConnection db_;
    engine::SqlStatement insert_, oldest_, remove_, count_, trim_, getCounter_, addCounter_;
    std::string installId_;
};
