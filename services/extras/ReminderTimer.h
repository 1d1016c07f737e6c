#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class ProcessLauncher;
}

namespace VantorTeam::Sdk::Services::Notifications {

// Wakes the due-reminder run at a time, even when the game is closed.
class ReminderTimer {
public:
    virtual ~ReminderTimer() = default;
    // False with the reason when this desktop offers no way to run it later.
    virtual bool Available(std::string* why) const = 0;
    // Sets the one timer of this data folder to `at`, replacing the one set before; none
    // clears it.
    virtual void Arm(std::optional<std::chrono::system_clock::time_point> at) = 0;
};

// A transient timer of the user's service manager (systemd --user) that runs our own binary
// with fixed arguments: `<binary> --notify-due --data-dir <dir>`. The unit is named after the
// data folder (a hash of it), so two data folders keep two timers and a new time replaces the
// old one.
class SystemdUserTimer final : public ReminderTimer {
public:
    SystemdUserTimer(engine::ProcessLauncher& launcher, std::filesystem::path binary,
                     std::filesystem::path dataDir);

    bool Available(std::string* why) const override;
    void Arm(std::optional<std::chrono::system_clock::time_point> at) override;

    const std::string& unitName() const { return unit_; }
    // "2027-01-03 04:05:06 UTC", the calendar form systemd reads.
    static std::string CalendarTime(std::chrono::system_clock::time_point at);

private:
    engine::ProcessLauncher& launcher_;
    std::filesystem::path binary_;
    std::filesystem::path dataDir_;
    std::string unit_;
};

} // namespace VantorTeam::Sdk::Services::Notifications
