#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "services/extras/LocalNotificationService.h"
#include "services/extras/NotificationSchedule.h"

namespace engine {
class ProcessLauncher;
}

namespace VantorTeam::Sdk::Services::Notifications {

class ReminderTimer;

// The desktop's local notification service. The schedule lives in the data folder, so it
// survives the game's exit; after every change the timer is set to the earliest pending
// reminder, and the due-reminder run shows it as a desktop notification then. Where no timer
// can run, reminders are still kept (and cleared) as on a phone, and the log says once that
// they will not appear.
class DesktopNotificationService final : public LocalNotificationService {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;
    DesktopNotificationService(std::filesystem::path schedulePath, ReminderTimer& timer, Now now);

    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    NotificationStatus CheckScheduledNotificationStatus(int id) override;
    void UpdateScheduledNotification(int id, const LocalNotification& notification,
                                     const std::string& channelId) override;
    void CancelNotification(int id) override;

    bool available() const { return available_; }
    const std::filesystem::path& schedulePath() const { return path_; }

private:
    // Reads the file afresh (the due run may have marked some delivered), applies `change`,
    // writes it back and sets the timer when the change says so.
    void Change(const std::function<bool(NotificationSchedule&)>& change);

    std::filesystem::path path_;
    ReminderTimer& timer_;
    Now now_;
    bool available_ = false;
};

// The due-reminder run: shows every reminder whose time has come through `notify-send`, marks
// it delivered and sets the timer for the next. Returns how many were shown.
int ShowDueReminders(const std::filesystem::path& schedulePath, engine::ProcessLauncher& launcher,
                     ReminderTimer& timer, std::chrono::system_clock::time_point now);

} // namespace VantorTeam::Sdk::Services::Notifications
