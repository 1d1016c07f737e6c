/*
 * Checks the reminder schedule, the run that shows due reminders, and the systemd timer meant to
 * start that run. The schedule file is the shared state: the service and ShowDueReminders both
 * work on it, and each sets the timer to the next pending reminder. The clock, timer and process
 * launcher are replaced by ones the test controls or inspects, and a restart is a new service
 * object on the same file. One test at the end uses the real user service manager and is skipped
 * where there is none.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/platform/ProcessLaunch.h"
#include "services/extras/DesktopNotificationService.h"
#include "services/extras/ReminderTimer.h"
#include "tests/services/extras/RecordingLauncher.h"
#include "tests/support/TempDir.h"

namespace VantorTeam::Sdk::Services::Notifications {
namespace {

using Clock = std::chrono::system_clock;
using std::chrono::hours;

// Remembers what it was last set to.
class RecordingTimer final : public ReminderTimer {
public:
    // `why` may be null, and it is filled only when the timer is unavailable.
    bool Available(std::string* why) const override {
        if (!available && why)
            *why = "no timer here";
        return available;
    }
    // An empty time means that the timer is cleared. That counts as a call too, so `arms` at zero
    // shows the timer was not touched at all.
    void Arm(std::optional<Clock::time_point> at) override {
        ++arms;
        armedAt = at;
    }
    bool available = true;
    int arms = 0;
    std::optional<Clock::time_point> armedAt;
};

struct Service {
    TempDir dir;
    RecordingTimer timer;
    // A fixed start that only the tests move, so fire times compare exactly.
    Clock::time_point now = Clock::time_point(std::chrono::seconds(1800000000));
    // Declared last because the service refers to `timer` and `now`; it is destroyed before them.
    std::optional<DesktopNotificationService> service;

    std::filesystem::path schedule() const { return dir.path() / "reminders.json"; }
    DesktopNotificationService& Start() {
        // emplace destroys the previous service before building the next, so references from an
        // earlier Start must not be used again. The clock is read through `this`, so a change to
        // `now` reaches a running service.
        service.emplace(schedule(), timer, [this] { return now; });
        return *service;
    }
    LocalNotification At(Clock::time_point at, const std::string& title = "Come back") const {
        return {title, "The plush patrol waits", "icon_small", "icon_large", at};
    }
};

// The rolling reminder across launches: a new service object each time reads the file the
// last one left, as the next start of the game does.
TEST(DesktopNotifications, AReminderIsScheduledMovedAndClearedAcrossLaunchesNeverDoubled) {
    Service s;
    int id = s.Start().SendNotification(s.At(s.now + hours(24)), "channel_open_app");
    EXPECT_GT(id, 0);
    EXPECT_EQ(s.timer.armedAt, s.now + hours(24));

    s.now += hours(5);
    auto& second = s.Start();
    // Five of the 24 hours have passed, so the reminder is still ahead.
    ASSERT_EQ(second.CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
    second.UpdateScheduledNotification(id, s.At(s.now + hours(24), "New title"), "channel_open_app");
    // Read from the file and not from the service, which shows that the change was saved.
    auto kept = NotificationSchedule::Load(s.schedule(), nullptr);
    ASSERT_EQ(kept.notifications.size(), 1u) << "moved, not added";
    EXPECT_EQ(kept.notifications[0].content.fireTime, s.now + hours(24));
    EXPECT_EQ(kept.notifications[0].content.title, "New title");
    EXPECT_EQ(s.timer.armedAt, s.now + hours(24)) << "the timer follows the reminder";

    s.now += hours(30); // it fired while the game was closed
    auto& third = s.Start();
    // The reminder was moved to 29 hours after the start and the clock now stands at 35. No due
    // run has marked it, so its passed time alone makes it delivered.
    ASSERT_EQ(third.CheckScheduledNotificationStatus(id), NotificationStatus::Delivered);
    third.CancelNotification(id);
    EXPECT_TRUE(NotificationSchedule::Load(s.schedule(), nullptr).notifications.empty());
    // Nothing is pending any more, so the timer is cleared and not left at the old time.
    EXPECT_EQ(s.timer.armedAt, std::nullopt);

    auto& fourth = s.Start();
    EXPECT_EQ(fourth.CheckScheduledNotificationStatus(id), NotificationStatus::Unknown);
    // The cancelled id is not handed out again even though the schedule is empty, so an id a
    // caller still holds cannot point at a different reminder.
    EXPECT_NE(fourth.SendNotification(s.At(s.now + hours(24)), "channel_open_app"), id)
        << "a fresh identifier";
    EXPECT_EQ(fourth.CheckScheduledNotificationStatus(0), NotificationStatus::Unknown);
}

TEST(DesktopNotifications, ADamagedScheduleIsSetAsideAndNewRemindersStillWork) {
    Service s;
    // JSON cut off in the middle, as an interrupted write might leave it.
    std::ofstream(s.schedule()) << "{\"notifications\": 7";
    auto& service = s.Start();
    const int id = service.SendNotification(s.At(s.now + hours(24)), "channel_open_app");
    EXPECT_EQ(service.CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
    EXPECT_TRUE(std::filesystem::exists(s.dir.path() / "reminders.json.damaged-1"));
}

TEST(DesktopNotifications, WithoutATimerRemindersAreKeptButNoTimerIsSet) {
    Service s;
    // Set before Start, so the service meets a missing timer from the beginning.
    s.timer.available = false;
    auto& service = s.Start();
    EXPECT_FALSE(service.available());
    const int id = service.SendNotification(s.At(s.now + hours(24)), "channel_open_app");
    EXPECT_EQ(service.CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
    EXPECT_EQ(s.timer.arms, 0);
}

// The due run: texts from the schedule reach notify-send as separate arguments after "--",
// whatever they hold; shown ones are marked and the timer moves to the next.
TEST(DesktopNotifications, DueRemindersAreShownAsArgumentsAndTheTimerMovesOn) {
    Service s;
    auto& service = s.Start();
    // The leading dash matters: without the "--" before it, notify-send would take this title for
    // an option.
    const std::string hostile = "-x; rm -rf ~ $(id) `id` \"quoted\"";
    const int due = service.SendNotification(s.At(s.now + hours(1), hostile), "channel_open_app");
    service.SendNotification(s.At(s.now + hours(48)), "channel_lucky");
    RecordingLauncher launcher;
    // At two hours the one-hour reminder is due and the 48-hour one is not. The result is the
    // number shown.
    EXPECT_EQ(ShowDueReminders(s.schedule(), launcher, s.timer, s.now + hours(2)), 1);
    ASSERT_EQ(launcher.launches.size(), 1u);
    const std::vector<std::string> want{"notify-send", "--app-name=Plush Sniper", "--", hostile,
                                        "The plush patrol waits"};
    EXPECT_EQ(launcher.launches[0], want);
    EXPECT_EQ(s.timer.armedAt, s.now + hours(48));
    // The service's own clock has not moved and still stands before the fire time. Delivered
    // therefore comes from the mark the due run wrote to the file.
    EXPECT_EQ(service.CheckScheduledNotificationStatus(due), NotificationStatus::Delivered);

    // Shown once: a second run at the same time shows nothing.
    EXPECT_EQ(ShowDueReminders(s.schedule(), launcher, s.timer, s.now + hours(2)), 0);
    // A desktop that cannot show it keeps it pending for the next run.
    launcher.succeed = false;
    // The second reminder is due by now, but a failed launch does not count as shown, so the
    // result is 0 and the timer keeps its time.
    EXPECT_EQ(ShowDueReminders(s.schedule(), launcher, s.timer, s.now + hours(49)), 0);
    EXPECT_EQ(s.timer.armedAt, s.now + hours(48));
}

TEST(SystemdUserTimer, SetsOneTimerPerDataFolderRunningOurBinaryWithFixedArguments) {
    RecordingLauncher launcher;
    // The space, semicolon and $(id) must reach the command as one unchanged argument, yet stay
    // out of the unit name.
    const std::filesystem::path data = "/home/player/odd dir; $(id)/plushsniper";
    SystemdUserTimer timer(launcher, "/opt/plush/plushsniper", data);
    const auto at = Clock::time_point(std::chrono::seconds(1800000000)); // 2027-01-15 08:00:00 UTC
    timer.Arm(at);
    // Two launches: the old timer is stopped first, since the new one takes the same unit name.
    ASSERT_EQ(launcher.launches.size(), 2u);
    const std::string unit = timer.unitName();
    // rfind with position 0 looks only at the start, which makes this a prefix test.
    EXPECT_EQ(unit.rfind("plushsniper-reminder-", 0), 0u);
    EXPECT_EQ(unit.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos) << unit;
    EXPECT_EQ(launcher.launches[0],
              (std::vector<std::string>{"systemctl", "--user", "stop", unit + ".timer"}));
    const std::vector<std::string> want{"systemd-run",
                                        "--user",
                                        "--quiet",
                                        "--collect",
                                        "--unit=" + unit,
                                        "--on-calendar=2027-01-15 08:00:00 UTC",
                                        "--timer-property=AccuracySec=1s",
                                        "--",
                                        "/opt/plush/plushsniper",
                                        "--notify-due",
                                        "--data-dir",
                                        data.string()};
    EXPECT_EQ(launcher.launches[1], want);

    SystemdUserTimer other(launcher, "/opt/plush/plushsniper", "/tmp/another");
    // The name depends on the data folder, so two folders on one machine do not replace each
    // other's timers.
    EXPECT_NE(other.unitName(), unit);
    launcher.launches.clear();
    timer.Arm(std::nullopt);
    ASSERT_EQ(launcher.launches.size(), 1u) << "clearing only stops the timer";
}

// The real user service manager, where one runs: a timer far ahead is set and then cleared.
TEST(SystemdUserTimer, RealUserTimerIsSetAndCleared) {
    engine::SpawnLauncher launcher;
    TempDir dir;
    SystemdUserTimer timer(launcher, "/bin/true", dir.path());
    std::string why;
    if (!timer.Available(&why))
        GTEST_SKIP() << why;
    // 7200 hours, or 300 days, ahead, so it cannot fire while the test runs.
    timer.Arm(Clock::now() + hours(24 * 300));
    std::string error;
    // `systemctl is-active` exits with zero only for an active unit. EXPECT lets the test continue
    // after a failure, so the timer below is still cleared and does not stay behind on the
    // machine.
    EXPECT_TRUE(
        launcher.Run({"systemctl", "--user", "--quiet", "is-active", timer.unitName() + ".timer"}, &error))
        << error;
    timer.Arm(std::nullopt);
    EXPECT_FALSE(
        launcher.Run({"systemctl", "--user", "--quiet", "is-active", timer.unitName() + ".timer"}, &error));
}

} // namespace
} // namespace VantorTeam::Sdk::Services::Notifications
