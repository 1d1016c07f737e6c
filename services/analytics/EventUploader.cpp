#include "services/analytics/EventUploader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/WebRequest.h"

EventUploader::EventUploader(std::unique_ptr<EventStore> store, UploaderSettings settings)
    : store_(std::move(store)), settings_(std::move(settings)) {
    settings_.batchSize = std::max<std::size_t>(settings_.batchSize, 1);
    queuedOnDisk_ = store_->Count();
    oldestSince_ = SteadyClock::now();
    writer_ = std::thread([this] { WriteLoop(); });
    sender_ = std::thread([this] { SendLoop(); });
}

EventUploader::~EventUploader() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    writeWake_.notify_all();
    sendWake_.notify_all();
    writer_.join();
    sender_.join();
}

void EventUploader::Accept(std::string body) {
    {
        std::lock_guard lock(mutex_);
        ++accepted_;
        if (waiting_.size() >= settings_.maxWaitingEvents) {
            waiting_.pop_front();
            ++droppedInMemory_;
        }
        waiting_.push_back(std::move(body));
    }
    writeWake_.notify_one();
}

void EventUploader::SetSending(bool on) {
    {
        std::lock_guard lock(mutex_);
        sending_ = on;
        nextAttempt_ = {};
    }
    sendWake_.notify_one();
}

void EventUploader::Flush() {
    {
        std::lock_guard lock(mutex_);
        flush_ = true;
        nextAttempt_ = {};
    }
    sendWake_.notify_one();
}

EventUploader::Stats EventUploader::GetStats() const {
    Stats s;
    {
        std::lock_guard lock(mutex_);
        s.accepted = accepted_;
        s.waitingInMemory = static_cast<long long>(waiting_.size()) + writing_;
        s.queued = queuedOnDisk_ + s.waitingInMemory;
        s.failures = failures_;
        s.sending = sending_ && !settings_.url.empty();
        s.dropped = droppedInMemory_;
    }
    s.sent = store_->Counter("sent");
    s.dropped += store_->Counter("dropped");
    return s;
}

void EventUploader::WriteLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        writeWake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
        if (waiting_.empty() && stop_)
            return;
        std::vector<std::string> batch(std::make_move_iterator(waiting_.begin()),
                                       std::make_move_iterator(waiting_.end()));
        waiting_.clear();
        writing_ = static_cast<long long>(batch.size());
        lock.unlock();
        bool ok = false;
        store_->Append(batch, settings_.maxQueuedEvents, ok);
        const long long onDisk = store_->Count();
        lock.lock();
        writing_ = 0;
        if (!ok) {
            // The disk refused them (full?): keep them in memory, in order, and try again shortly.
            for (auto it = batch.rbegin(); it != batch.rend(); ++it)
                waiting_.push_front(std::move(*it));
            while (waiting_.size() > settings_.maxWaitingEvents) {
                waiting_.pop_front();
                ++droppedInMemory_;
            }
            if (stop_)
                return;
            writeWake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return stop_.load(); });
            continue;
        }
        if (queuedOnDisk_ == 0 && onDisk > 0)
            oldestSince_ = SteadyClock::now();
        queuedOnDisk_ = onDisk;
        if (queuedOnDisk_ >= static_cast<long long>(settings_.batchSize))
            sendWake_.notify_one();
    }
}

bool EventUploader::Due(SteadyClock::time_point now) const {
    if (!sending_ || settings_.url.empty() || queuedOnDisk_ == 0 || now < nextAttempt_)
        return false;
    const auto waited = std::chrono::duration<double>(now - oldestSince_).count();
    return flush_ || queuedOnDisk_ >= static_cast<long long>(settings_.batchSize) ||
           waited >= settings_.flushSeconds;
}

void EventUploader::SendLoop() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        const auto now = SteadyClock::now();
        if (!Due(now)) {
            // Wake for new events, a flush, the end of a back-off or the flush interval.
            auto until = now + std::chrono::milliseconds(200);
            if (nextAttempt_ > now)
                until = std::min(nextAttempt_, now + std::chrono::seconds(5));
            sendWake_.wait_until(lock, until);
            continue;
        }
        lock.unlock();
        const bool ok = SendOneBatch();
        lock.lock();
        if (ok) {
            failures_ = 0;
            nextAttempt_ = {};
            oldestSince_ = SteadyClock::now();
            queuedOnDisk_ = store_->Count();
            if (queuedOnDisk_ == 0)
                flush_ = false;
        } else {
            ++failures_;
            const double wait =
                std::min(settings_.retryMaxSeconds,
                         settings_.retryMinSeconds * std::pow(2.0, std::min(failures_ - 1, 30)));
            nextAttempt_ = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                    std::chrono::duration<double>(wait));
        }
    }
}

// One batch: {"install": id, "events": [{"seq": n, "event": {...}}, ...]}, answered with a
// JSON object. A batch that the
// collector refuses as malformed (a 4xx other than 408 and 429) would be refused forever, so
// it is dropped and counted rather than blocking the queue.
bool EventUploader::SendOneBatch() {
    const auto rows = store_->Oldest(settings_.batchSize);
    if (rows.empty())
        return true;
    engine::WebRequest request;
    request.method = "POST";
    request.url = settings_.url;
    request.timeoutMs = settings_.timeoutMs;
    request.connectTimeoutMs = std::min(settings_.timeoutMs, 5000L);
    request.maxResponseBytes = 64 * 1024;
    request.headers = {"Content-Type: application/json"};
    std::string& body = request.body;
    body = "{\"install\":\"" + store_->InstallId() + "\",\"events\":[";
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i)
            body += ',';
        body += "{\"seq\":" + std::to_string(rows[i].id) + ",\"event\":" + rows[i].body + "}";
    }
    body += "]}";
    const engine::WebResponse response = engine::PerformWebRequest(request, &stop_);
    const int status = response.status;
    const bool refused =
        response.error.empty() && status >= 400 && status < 500 && status != 408 && status != 429;
    // Only the collector's own answer (a JSON object) counts: a proxy or captive portal that
    // answers 200 with a page of its own has not stored anything.
    const bool accepted = response.Ok() && nlohmann::json::parse(response.body, nullptr, false).is_object();
    if (!accepted && !refused)
        return false;
    store_->Remove(rows.back().id);
    store_->AddToCounter(refused ? "dropped" : "sent", static_cast<long long>(rows.size()));
    return true;
}
