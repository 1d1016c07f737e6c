#pragma once

#include <chrono>
#include <string>

namespace VantorTeam::Sdk::Services::Notifications {

// A channel reminders are grouped under, as a phone's notification settings list them.
struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3; // default
    std::string description;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
};

enum class NotificationStatus : int { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

// The platform's local notification service: channels, reminders scheduled at an absolute
// time, and the status, update and cancel of one by its identifier. The service keeps its own
// schedule across launches. The game installs one; with none installed, reminders are skipped.
class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules a reminder; returns its identifier (never 0).
    virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(int id) = 0;
    virtual void UpdateScheduledNotification(int id, const LocalNotification& notification,
                                             const std::string& channelId) = 0;
    virtual void CancelNotification(int id) = 0;

    static LocalNotificationService* Current();
    static void Install(LocalNotificationService* service);
};

} // namespace VantorTeam::Sdk::Services::Notifications
