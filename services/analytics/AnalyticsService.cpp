/*
 * Builds one line of JSON text for each event or user property and passes it to the uploader
 * through Record(). Nothing is built while collection is off or there is no uploader. Events also
 * carry a session number, which SessionAt() keeps by watching the gap between them; user
 * properties have none and do not prolong a session. The installed service is a plain global
 * pointer that owns nothing.
 */
#include "services/analytics/AnalyticsService.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "services/analytics/EventUploader.h"

namespace {
AnalyticsService* g_current = nullptr;

long long MillisSinceEpoch(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
} // namespace

AnalyticsService::AnalyticsService(EventUploader* uploader) : uploader_(uploader) {}

AnalyticsService::~AnalyticsService() {
    // A std::thread destroyed while still joinable ends the program, so the worker is waited for
    // here.
    if (check_.joinable())
        check_.join();
    // Another service may have been installed since; its pointer must survive this one's end.
    if (g_current == this)
        g_current = nullptr;
}

AnalyticsService* AnalyticsService::Current() {
    return g_current;
}

void AnalyticsService::Install(AnalyticsService* service) {
    g_current = service;
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Assigning over a joinable thread would also end the program. A second check therefore blocks
    // the caller until the first one's callback has returned.
    if (check_.joinable())
        check_.join();
    // Read here and copied into the lambda, so the worker never touches this object.
    const bool usable = uploader_ != nullptr;
    check_ = std::thread([usable, done = std::move(done)] {
        if (done)
            done(usable ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
    });
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
}

void AnalyticsService::SetSessionTimeoutDuration(std::chrono::seconds timeout) {
    sessionTimeout_ = timeout;
}

long long AnalyticsService::SessionAt(std::chrono::system_clock::time_point now) {
    // The session number is the start time of its first event in milliseconds, and 0 means none
    // yet. The gap runs from the last event, not from the start: with 30 minutes, events at 10:00,
    // 10:20 and 10:45 share a session, and one at 11:20 opens another. A gap of exactly the
    // timeout does not.
    if (session_ == 0 || now - lastEvent_ > sessionTimeout_)
        session_ = MillisSinceEpoch(now);
    lastEvent_ = now;
    return session_;
}

void AnalyticsService::Record(std::string body) {
    if (collectionEnabled_ && uploader_)
        uploader_->Accept(std::move(body));
}

namespace {

// Records are written by hand rather than through a JSON tree: this runs on the main loop for
// every event, and the tree costs several times more than the text.
void AppendJsonText(std::string& out, const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative; the cast lets the range test see
        // their real value.
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    // Quotes, control characters and anything outside ASCII (invalid UTF-8 is replaced).
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendJsonNumber(std::string& out, double v) {
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buffer[32];
    // to_chars gives the shortest text that reads back as the same double and ignores the locale,
    // so the decimal sign is always a point.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, ec == std::errc() ? end : buffer);
}

} // namespace

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    if (!collectionEnabled_ || !uploader_)
        return;
    std::string body = "{\"user_property\":";
    AppendJsonText(body, name);
    body += ",\"value\":";
    AppendJsonText(body, value);
    body += ",\"time\":" + std::to_string(MillisSinceEpoch(std::chrono::system_clock::now())) + "}";
    Record(std::move(body));
}

void AnalyticsService::LogEvent(const std::string& name) {
    LogEvent(name, std::vector<Parameter>{});
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameter,
                                const std::string& value) {
    LogEvent(name, std::vector<Parameter>{{parameter, value}});
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (!collectionEnabled_ || !uploader_)
        return;
    // One reading serves both fields below, so the event that opens a session has equal "time" and
    // "session" values.
    const auto now = std::chrono::system_clock::now();
    std::string body;
    body.reserve(96 + parameters.size() * 40);
    body += "{\"name\":";
    AppendJsonText(body, name);
    // The parameters go out in the order the caller gave them.
    body += ",\"params\":{";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i)
            body += ',';
        AppendJsonText(body, parameters[i].name);
        body += ':';
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>)
                    AppendJsonText(body, v);
                else if constexpr (std::is_same_v<T, double>)
                    AppendJsonNumber(body, v);
                else
                    body += std::to_string(v);
            },
            parameters[i].value);
    }
    body += "},\"time\":" + std::to_string(MillisSinceEpoch(now)) +
            ",\"session\":" + std::to_string(SessionAt(now)) + "}";
    Record(std::move(body));
}
