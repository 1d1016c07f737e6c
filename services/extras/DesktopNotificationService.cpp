/*
 * Keeps reminders in a schedule file and shows the due ones. Registering, sending, updating and
 * cancelling pass through Change, which loads the file, edits it, saves it and arms the timer for
 * the earliest pending reminder. The service holds no copy of the schedule between calls, because
 * ShowDueReminders loads the same file, marks what it showed as delivered and arms the timer in
 * turn.
 */
#include "services/extras/DesktopNotificationService.h"

#include <algorithm>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/platform/ProcessLaunch.h"
#include "services/extras/ReminderTimer.h"

namespace VantorTeam::Sdk::Services::Notifications {

namespace {
LocalNotificationService*& Slot() {
    static LocalNotificationService* current = nullptr;
    return current;
}

NotificationSchedule LoadLogged(const std::filesystem::path& path) {
    std::string error;
    NotificationSchedule schedule = NotificationSchedule::Load(path, &error);
    if (!error.empty())
        engine::Debug::EngineError("reminders: " + error);
    return schedule;
}

void SaveLogged(const NotificationSchedule& schedule, const std::filesystem::path& path) {
    std::string error;
    if (!schedule.Save(path, &error))
        engine::Debug::EngineError("reminders: " + error);
}
} // namespace

LocalNotificationService* LocalNotificationService::Current() {
    return Slot();
}
// Only the pointer is kept and nothing here deletes it, so the service must outlive its use; null
// means none is installed.
void LocalNotificationService::Install(LocalNotificationService* service) {
    Slot() = service;
}

DesktopNotificationService::DesktopNotificationService(std::filesystem::path schedulePath,
                                                       ReminderTimer& timer, Now now)
    : path_(std::move(schedulePath)), timer_(timer), now_(std::move(now)) {
    std::string why;
    // Asked once, so this object does not notice a later change of the desktop. The answer decides
    // whether Change arms the timer; the file is written either way.
    available_ = timer_.Available(&why);
    if (!available_)
        engine::Debug::EngineError("reminders are unavailable on this desktop: " + why +
                                   "; they are kept but will not be shown");
}

void DesktopNotificationService::Change(const std::function<bool(NotificationSchedule&)>& change) {
    NotificationSchedule schedule = LoadLogged(path_);
    if (!change(schedule))
        return;
    // Saved before the timer is armed, so that a run the timer starts finds the new state in the
    // file.
    SaveLogged(schedule, path_);
    if (available_)
        timer_.Arm(schedule.NextFireTime());
}

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
    Change([&](NotificationSchedule& s) {
        auto it = std::find_if(s.channels.begin(), s.channels.end(),
                               [&](const NotificationChannel& c) { return c.id == channel.id; });
        if (it != s.channels.end()) {
            // An identical channel returns false, which spares a file write and a timer restart
            // when it is registered again.
            if (it->name == channel.name && it->importance == channel.importance &&
                it->description == channel.description)
                return false;
            *it = channel;
        } else {
            s.channels.push_back(channel);
        }
        return true;
    });
}

int DesktopNotificationService::SendNotification(const LocalNotification& notification,
                                                 const std::string& channelId) {
    int id = 0;
    Change([&](NotificationSchedule& s) {
        // Ids count on from the stored lastId: 7 gives 8, and 2147483647 starts again at 1. After
        // such a restart an old reminder may still hold the number, so it is erased before the new
        // one is added.
        id = s.lastId = s.lastId >= std::numeric_limits<int>::max() ? 1 : s.lastId + 1;
        s.notifications.erase(std::remove_if(s.notifications.begin(), s.notifications.end(),
                                             [id](const ScheduledNotification& n) { return n.id == id; }),
                              s.notifications.end());
        s.notifications.push_back({id, channelId, notification, false});
        return true;
    });
    return id;
}

NotificationStatus DesktopNotificationService::CheckScheduledNotificationStatus(int id) {
    NotificationSchedule schedule = LoadLogged(path_);
    const ScheduledNotification* n = id > 0 ? schedule.Find(id) : nullptr;
    if (!n)
        return NotificationStatus::Unknown;
    // A time that has passed counts as delivered even where no timer showed it: a phone
    // would have.
    return n->delivered || n->content.fireTime <= now_() ? NotificationStatus::Delivered
                                                         : NotificationStatus::Scheduled;
}

void DesktopNotificationService::UpdateScheduledNotification(int id, const LocalNotification& notification,
                                                             const std::string& channelId) {
    Change([&](NotificationSchedule& s) {
        ScheduledNotification* n = s.Find(id);
        // An unknown id is ignored and a delivered reminder stays as it was shown. The stored flag
        // decides here, not the clock.
        if (!n || n->delivered)
            return false;
        n->content = notification;
        n->channelId = channelId;
        return true;
    });
}

void DesktopNotificationService::CancelNotification(int id) {
    Change([&](NotificationSchedule& s) {
        const auto before = s.notifications.size();
        s.notifications.erase(std::remove_if(s.notifications.begin(), s.notifications.end(),
                                             [id](const ScheduledNotification& n) { return n.id == id; }),
                              s.notifications.end());
        // An unknown id leaves the size unchanged, so nothing is saved. Cancelling the last
        // pending reminder makes NextFireTime empty, and Arm then clears the timer.
        return s.notifications.size() != before;
    });
}

int ShowDueReminders(const std::filesystem::path& schedulePath, engine::ProcessLauncher& launcher,
                     ReminderTimer& timer, std::chrono::system_clock::time_point now) {
    NotificationSchedule schedule = LoadLogged(schedulePath);
    int shown = 0;
    for (ScheduledNotification& n : schedule.notifications) {
        // A fire time equal to now is due: at 12:00 the reminders for 11:58 and 12:00 are shown
        // and the one for 12:01 waits.
        if (n.delivered || n.content.fireTime > now)
            continue;
        // Title and body are separate arguments after "--": a text that starts with a dash
        // is still text.
        std::string error;
        if (launcher.Run({"notify-send", "--app-name=Plush Sniper", "--", n.content.title, n.content.text},
                         &error)) {
            // Set only after the launcher reports success; one that failed stays pending and is
            // not counted.
            n.delivered = true;
            ++shown;
        } else {
            engine::Debug::EngineError("reminders: cannot show one: " + error);
        }
    }
    if (shown > 0)
        SaveLogged(schedule, schedulePath);
    // Needed even when nothing was shown, since a timer that started this run is spent.
    timer.Arm(schedule.NextFireTime());
    return shown;
}

} // namespace VantorTeam::Sdk::Services::Notifications
