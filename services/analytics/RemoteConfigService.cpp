#include "services/analytics/RemoteConfigService.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/WebRequest.h"

namespace {

using nlohmann::json;

long long Seconds(RemoteConfigService::Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

RemoteConfigService::Clock::time_point FromSeconds(long long s) {
    return RemoteConfigService::Clock::time_point(std::chrono::seconds(s));
}

json ToJson(const std::map<std::string, std::string>& values) {
    json j = json::object();
    for (const auto& [k, v] : values)
        j[k] = v;
    return j;
}

// Only text members survive a damaged file; anything else is left out.
std::map<std::string, std::string> FromJson(const json& j) {
    std::map<std::string, std::string> out;
    if (j.is_object())
        for (const auto& [k, v] : j.items())
            if (v.is_string())
                out[k] = v.get<std::string>();
    return out;
}

} // namespace

RemoteConfigService::RemoteConfigService(engine::WebRequests& web, Settings settings)
    : web_(web), settings_(std::move(settings)) {
    Load();
}

RemoteConfigService::Clock::time_point RemoteConfigService::Now() const {
    return settings_.now ? settings_.now() : Clock::now();
}

std::optional<std::map<std::string, std::string>>
RemoteConfigService::ParseDocument(const std::string& text) {
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return std::nullopt;
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : doc.items()) {
        if (v.is_string())
            out[k] = v.get<std::string>();
        else if (v.is_boolean())
            out[k] = v.get<bool>() ? "true" : "false";
        else if (!v.is_null())
            out[k] = v.dump(); // numbers as written; objects and lists as their JSON text
    }
    return out;
}

void RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> defaults,
                                           std::function<void()> done) {
    defaults_ = std::move(defaults);
    web_.Post([done = std::move(done)] {
        if (done)
            done();
    });
}

void RemoteConfigService::Finish(TaskOutcome outcome, std::function<void(TaskOutcome)> done) {
    if (done)
        done(outcome);
}

void RemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiration,
                                     std::function<void(TaskOutcome)> done) {
    const auto now = Now();
    auto later = [this](TaskOutcome outcome, std::function<void(TaskOutcome)> cb) {
        web_.Post([this, outcome, cb = std::move(cb)] { Finish(outcome, cb); });
    };
    if (haveFetched_ && now >= info_.fetchTime && now - info_.fetchTime < cacheExpiration) {
        info_.lastFetchStatus = LastFetchStatus::Success;
        later(TaskOutcome::Completed, std::move(done));
        return;
    }
    if (now < info_.throttledEndTime) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        later(TaskOutcome::Faulted, std::move(done));
        return;
    }
    if (!settings_.fetchEnabled || settings_.url.empty()) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        later(TaskOutcome::Faulted, std::move(done));
        return;
    }
    engine::WebRequest request;
    request.url = settings_.url;
    request.timeoutMs = settings_.timeoutMs;
    request.connectTimeoutMs = std::min(settings_.timeoutMs, 5000L);
    request.maxResponseBytes = settings_.maxDocumentBytes;
    request.headers = {"Accept: application/json"};
    info_.lastFetchStatus = LastFetchStatus::Pending;
    auto shared = std::make_shared<std::function<void(TaskOutcome)>>(std::move(done));
    const bool sent = web_.Send(std::move(request), [this, shared](const engine::WebResponse& r) {
        if (r.canceled) {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            Finish(TaskOutcome::Canceled, *shared);
            return;
        }
        std::optional<std::map<std::string, std::string>> values;
        if (r.Ok())
            values = ParseDocument(r.body);
        if (values) {
            fetched_ = std::move(*values);
            haveFetched_ = true;
            info_.fetchTime = Now();
            info_.lastFetchStatus = LastFetchStatus::Success;
            Save();
            Finish(TaskOutcome::Completed, *shared);
            return;
        }
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        if (r.error.empty() && r.status == 429) {
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            info_.throttledEndTime = Now() + settings_.throttleFor;
            Save();
        }
        Finish(TaskOutcome::Faulted, *shared);
    });
    if (!sent) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        later(TaskOutcome::Canceled, std::move(*shared));
    }
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
    const bool changed = haveFetched_ && fetched_ != active_;
    if (changed) {
        active_ = fetched_;
        Save();
    }
    web_.Post([changed, done = std::move(done)] {
        if (done)
            done(changed);
    });
}

std::vector<std::string> RemoteConfigService::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : active_)
        keys.push_back(k);
    for (const auto& [k, v] : defaults_)
        if (!active_.count(k))
            keys.push_back(k);
    return keys;
}

std::optional<std::string> RemoteConfigService::Value(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end())
        return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end())
        return it->second;
    return std::nullopt;
}

void RemoteConfigService::Load() {
    if (settings_.cacheFile.empty())
        return;
    std::error_code ec;
    const auto size = std::filesystem::file_size(settings_.cacheFile, ec);
    if (ec || size > 4 * settings_.maxDocumentBytes + 4096)
        return; // none yet, or not ours: start without values
    std::ifstream in(settings_.cacheFile, std::ios::binary);
    const json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return;
    active_ = FromJson(doc.value("active", json::object()));
    if (doc.contains("fetched") && doc.value("fetchTime", json()).is_number_integer()) {
        fetched_ = FromJson(doc["fetched"]);
        haveFetched_ = true;
        info_.fetchTime = FromSeconds(doc["fetchTime"].get<long long>());
    }
    if (doc.value("throttledUntil", json()).is_number_integer())
        info_.throttledEndTime = FromSeconds(doc["throttledUntil"].get<long long>());
}

// Written aside and renamed over the old copy, so a crash leaves one whole file or the other.
void RemoteConfigService::Save() const {
    if (settings_.cacheFile.empty())
        return;
    json doc{{"active", ToJson(active_)}, {"throttledUntil", Seconds(info_.throttledEndTime)}};
    if (haveFetched_) {
        doc["fetched"] = ToJson(fetched_);
        doc["fetchTime"] = Seconds(info_.fetchTime);
    }
    const auto temp = settings_.cacheFile.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(-1, ' ', false, json::error_handler_t::replace);
        if (!out)
            return;
    }
    std::error_code ec;
    std::filesystem::rename(temp, settings_.cacheFile, ec);
}
