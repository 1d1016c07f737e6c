#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "services/analytics/EventStore.h"

struct UploaderSettings {
    std::string url; // the collector's batch endpoint; empty: nothing is sent
    std::size_t batchSize = 100;
    // A batch smaller than batchSize waits this long for company.
    double flushSeconds = 10.0;
    std::size_t maxQueuedEvents = 20000; // on disk; the oldest go first past it
    std::size_t maxWaitingEvents = 4096; // in memory, not yet on disk
    long timeoutMs = 10000;
    double retryMinSeconds = 1.0;
    double retryMaxSeconds = 300.0;
};

// Takes events from the main loop and delivers them: one worker writes them to the durable
// store at once, another sends the oldest in batches and forgets a batch only once the
// collector has accepted it. A failing or hung collector costs the main loop nothing: failures
// back off (doubling up to retryMaxSeconds) and the queue stays bounded, dropping the oldest.
class EventUploader {
public:
    struct Stats {
        std::uint64_t accepted = 0; // this run
        long long sent = 0;         // all runs
        long long queued = 0;       // waiting on disk and in memory
        long long dropped = 0;      // all runs
        long long waitingInMemory = 0;
        int failures = 0; // failed sends in a row
        bool sending = false;
    };

    EventUploader(std::unique_ptr<EventStore> store, UploaderSettings settings);
    // Writes what is still in memory to disk and stops; a send under way is abandoned (its
    // events stay queued and go out next run).
    ~EventUploader();
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // Main loop: hands over one event (a JSON object's text). Never blocks on disk or network.
    void Accept(std::string body);
    void SetSending(bool on);
    // Sends what is queued without waiting for a full batch.
    void Flush();
    Stats GetStats() const;

private:
    using SteadyClock = std::chrono::steady_clock;
    void WriteLoop();
    void SendLoop();
    bool SendOneBatch();
    bool Due(SteadyClock::time_point now) const;

    std::unique_ptr<EventStore> store_;
    UploaderSettings settings_;

    mutable std::mutex mutex_;
    std::condition_variable writeWake_, sendWake_;
    std::deque<std::string> waiting_;
    long long writing_ = 0; // events the writer holds and has not committed yet
    bool flush_ = false;
    bool sending_ = true;
    int failures_ = 0;
    long long queuedOnDisk_ = 0;
    std::uint64_t accepted_ = 0;
    long long droppedInMemory_ = 0;
    SteadyClock::time_point nextAttempt_{};
    SteadyClock::time_point oldestSince_{};

    std::atomic<bool> stop_{false};
    std::thread writer_, sender_;
};
