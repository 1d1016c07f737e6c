#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class WebRequests;
}

// The remote configuration service: a JSON object fetched over HTTP from the config endpoint
// (each member a key; strings, numbers and booleans become the value's text), cached with an
// expiration, activated on request. The fetched and the activated values are kept in a file of
// the data folder, so a start without network answers with what was last activated. Every
// completion runs on the main loop; the service is used from there only.
class RemoteConfigService {
public:
    using Clock = std::chrono::system_clock;
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Invalid, Throttled, Error };
    enum class TaskOutcome { Completed, Faulted, Canceled };
    struct ConfigInfo {
        LastFetchStatus lastFetchStatus = LastFetchStatus::Success;
        FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
        Clock::time_point throttledEndTime{};
        Clock::time_point fetchTime{}; // of the values last fetched successfully
    };
    struct Settings {
        std::string url; // empty: every fetch fails
        bool fetchEnabled = true;
        long timeoutMs = 10000;
        std::size_t maxDocumentBytes = 256 * 1024;
        std::filesystem::path cacheFile; // empty: nothing persists
        // A throttling answer (429) keeps the service from fetching for this long.
        std::chrono::seconds throttleFor{15 * 60};
        std::function<Clock::time_point()> now; // the wall clock unless a test sets one
    };

    RemoteConfigService(engine::WebRequests& web, Settings settings);

    void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done);
    // Values fetched less than `cacheExpiration` ago are not fetched again.
    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> done);
    // Makes the fetched values the active ones; `done(true)` when they changed anything.
    void ActivateAsync(std::function<void(bool)> done);

    // The active values over the defaults.
    std::vector<std::string> Keys() const;
    std::optional<std::string> Value(const std::string& key) const;
    const ConfigInfo& Info() const { return info_; }
    const std::map<std::string, std::string>& Active() const { return active_; }

    // A JSON object's members as value texts; nullopt when the text is not a JSON object.
    static std::optional<std::map<std::string, std::string>> ParseDocument(const std::string& text);

private:
    Clock::time_point Now() const;
    void Finish(TaskOutcome outcome, std::function<void(TaskOutcome)> done);
    void Load();
    void Save() const;

    engine::WebRequests& web_;
    Settings settings_;
    ConfigInfo info_;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    bool haveFetched_ = false;
};
