#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/extras/LocalNotificationService.h"

namespace VantorTeam::Sdk::Services::Notifications {

// One reminder as the desktop service keeps it.
struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    LocalNotification content;
    bool delivered = false;
};

// The desktop service's schedule: the channels and reminders, in a small JSON file in the data
// folder that both the game and the due-reminder run read and replace atomically.
struct NotificationSchedule {
    int lastId = 0;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> notifications;

    ScheduledNotification* Find(int id);
    // The earliest fire time of the reminders not yet delivered.
    std::optional<std::chrono::system_clock::time_point> NextFireTime() const;

    // A missing file is an empty schedule; one that does not read is set aside (so a damaged
    // file never blocks new reminders) and `error` says so.
    static NotificationSchedule Load(const std::filesystem::path& path, std::string* error);
    bool Save(const std::filesystem::path& path, std::string* error) const;
};

} // namespace VantorTeam::Sdk::Services::Notifications
