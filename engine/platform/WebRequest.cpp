/*
 * Performs HTTP transfers with libcurl, either blocking on the calling thread or queued for worker
 * threads. A queued request goes from waiting_ to a worker, and its response goes to finished_,
 * from which DispatchCompleted runs the completion on its caller's thread. One mutex guards both
 * queues and the running count; it is released during transfers and completions.
 */
#include "engine/platform/WebRequest.h"

#include <mutex>

#include <curl/curl.h>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// What the curl callbacks share with PerformWebRequest. It lives on that function's stack, which
// is enough because the callbacks run inside curl_easy_perform.
struct Transfer {
    std::string body;
    std::size_t limit = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The limit is checked before the append, so the body never grows past it. With a limit of
    // 1048576, a body of 1040000 bytes refuses a further 16384.
    if (t->body.size() + n > t->limit) {
        t->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

// A nonzero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK. That is how a
// cancel flag set on another thread stops a running request.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* t = static_cast<Transfer*>(user);
    return t->cancel && t->cancel->load() ? 1 : 0;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

WebResponse PerformWebRequest(const WebRequest& request, const std::atomic<bool>* cancel) {
    GlobalInit();
    WebResponse out;
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "the HTTP client could not start";
        return out;
    }
    Transfer t;
    t.limit = request.maxResponseBytes;
    t.cancel = cancel;
    curl_slist* headers = nullptr;
    for (const auto& h : request.headers)
        headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Worker threads must not get signals; curl then resolves names on its own thread, so the
    // time-out also covers a name lookup that hangs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // curl calls the progress function only when progress is switched on, so cancelling depends on
    // this line.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying, so the body must stay unchanged until the
        // transfer ends. The explicit size lets it contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) {
        out.status = static_cast<int>(status);
        // A refused chunk reaches us only as a general write error, so the flag is what yields the
        // clear message. The status is kept because the headers had already arrived.
        out.body = std::move(t.body);
    } else if (t.tooLarge) {
        out.status = static_cast<int>(status);
        out.error = "the answer is larger than " + std::to_string(request.maxResponseBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        out.canceled = true;
        out.error = "canceled";
    } else {
        out.error = curl_easy_strerror(code);
    }
    // The header list is freed only after the transfer, since curl reads it while sending.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return out;
}

WebRequests::WebRequests(Engine* engine, int workers, std::size_t maxWaiting)
    : engine_(engine), maxWaiting_(maxWaiting) {
    GlobalInit(); // before any worker can race into it
    if (engine_)
        engine_->AddSubsystem(this);
    for (int i = 0; i < workers; ++i)
        workers_.emplace_back([this] { Work(); });
}

// Setting stop_ under the mutex means no worker can miss it between testing and waiting. It is
// also the cancel flag of the running transfers, so the joins do not wait for full time-outs. The
// engine is touched only if it is still the current one.
WebRequests::~WebRequests() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        waiting_.clear();
    }
    wake_.notify_all();
    for (auto& w : workers_)
        w.join();
    if (engine_ && Engine::CurrentOrNull() == engine_)
        engine_->RemoveSubsystem(this);
}

bool WebRequests::Send(WebRequest request, Completion done) {
    {
        std::lock_guard lock(mutex_);
        // Only waiting requests count toward the limit, not running ones. On false, `done` is
        // never called.
        if (stop_ || waiting_.size() >= maxWaiting_)
            return false;
        waiting_.push_back({std::move(request), std::move(done)});
    }
    wake_.notify_one();
    return true;
}

// Goes straight to finished_ with an empty response, so it takes no worker and the waiting limit
// does not apply.
void WebRequests::Post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    finished_.push_back({WebResponse{}, [task = std::move(task)](const WebResponse&) {
                             if (task)
                                 task();
                         }});
}

int WebRequests::DispatchCompleted() {
    std::vector<Finished> ready;
    {
        std::lock_guard lock(mutex_);
        // Swapping lets completions run unlocked, so they may call Send or Post without deadlock.
        // What they post waits for the next call.
        ready.swap(finished_);
    }
    for (auto& f : ready)
        if (f.done)
            f.done(f.response);
    return static_cast<int>(ready.size());
}

std::size_t WebRequests::InFlight() const {
    std::lock_guard lock(mutex_);
    return waiting_.size() + running_ + finished_.size();
}

void WebRequests::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
        if (stop_)
            return;
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        ++running_;
        lock.unlock();
        // The only unlocked stretch of the loop. running_ drops and the result is queued under one
        // lock, so InFlight never misses a request between the two.
        WebResponse response = PerformWebRequest(job.request, &stop_);
        lock.lock();
        --running_;
        if (!stop_)
            finished_.push_back({std::move(response), std::move(job.done)});
    }
}

} // namespace engine
