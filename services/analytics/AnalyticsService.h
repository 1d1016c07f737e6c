#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

class EventUploader;

// The analytics service the game reports to: events and user properties become records for the
// event uploader (durable queue, batches to the collector). Used from the main loop only, except
// the dependency check's answer, which arrives on a worker thread.
class AnalyticsService {
public:
    enum class DependencyStatus { Available, UnavailableOther };
    struct Parameter {
        std::string name;
        std::variant<std::string, double, long long> value;
    };

    // Without an uploader (no queue could be opened) the dependency check answers unavailable.
    explicit AnalyticsService(EventUploader* uploader);
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // The one service the static facades use while it lives (the app installs it).
    static AnalyticsService* Current();
    static void Install(AnalyticsService* service);

    // Answers on a worker thread.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    void SetAnalyticsCollectionEnabled(bool enabled);
    void SetUserProperty(const std::string& name, const std::string& value);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    // A gap longer than this between events starts a new visit.
    void SetSessionTimeoutDuration(std::chrono::seconds timeout);

    bool collectionEnabled() const { return collectionEnabled_; }
    EventUploader* uploader() const { return uploader_; }

private:
    void Record(std::string body);
    long long SessionAt(std::chrono::system_clock::time_point now);

    EventUploader* uploader_;
    bool collectionEnabled_ = true;
    std::chrono::seconds sessionTimeout_{30 * 60};
    std::chrono::system_clock::time_point lastEvent_{};
    long long session_ = 0;
    std::thread check_;
};
