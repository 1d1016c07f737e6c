// The open-app reminder across starts of the shipped game: one reminder a day ahead, moved at
// each start, cleared once it fired, and a fresh one the start after.
#include <gtest/gtest.h>

#include <chrono>

#include "game/extras/NotificationManager.h"
#include "services/extras/NotificationSchedule.h"
#include "tests/support/RunningGame.h"

namespace {

using namespace VantorTeam::Sdk::Services::Notifications;
using Clock = std::chrono::system_clock;
using std::chrono::hours;
using std::chrono::minutes;

struct Restarts {
    TempDir dir;
    std::filesystem::path file() const { return dir.path() / "reminders.json"; }
    NotificationSchedule Start() {
        RunningGame game(dir.path());
        game.Run(2);
        EXPECT_TRUE(game.errors.empty()) << game.errors.front();
        return NotificationSchedule::Load(file(), nullptr);
    }
    // Time passes while the game is closed: the reminder's time comes closer by `by`.
    void Pass(Clock::duration by) {
        auto s = NotificationSchedule::Load(file(), nullptr);
        for (auto& n : s.notifications)
            n.content.fireTime -= by;
        ASSERT_TRUE(s.Save(file(), nullptr));
    }
};

void ExpectOneDayAhead(const ScheduledNotification& n) {
    const auto ahead = n.content.fireTime - Clock::now();
    EXPECT_GT(ahead, hours(24) - minutes(2));
    EXPECT_LE(ahead, hours(24));
}

TEST(Reminders, MovedADayAheadAtEachStartNeverDoubledAndRenewedAfterFiring) {
    Restarts r;
    auto first = r.Start();
    ASSERT_EQ(first.channels.size(), 2u);
    EXPECT_EQ(first.channels[0].id, "channel_lucky");
    EXPECT_EQ(first.channels[0].name, "Spin Channel");
    EXPECT_EQ(first.channels[1].id, "channel_open_app");
    EXPECT_EQ(first.channels[1].description, "Open App notifications");
    ASSERT_EQ(first.notifications.size(), 1u);
    const ScheduledNotification reminder = first.notifications[0];
    EXPECT_EQ(reminder.channelId, "channel_open_app");
    EXPECT_FALSE(reminder.content.title.empty());
    EXPECT_FALSE(reminder.content.text.empty());
    EXPECT_EQ(reminder.content.largeIcon, "icon_large");
    ExpectOneDayAhead(reminder);

    r.Pass(hours(20));
    auto second = r.Start();
    ASSERT_EQ(second.notifications.size(), 1u) << "moved, not added";
    EXPECT_EQ(second.notifications[0].id, reminder.id);
    ExpectOneDayAhead(second.notifications[0]);

    r.Pass(hours(30)); // fired while the game was closed
    EXPECT_TRUE(r.Start().notifications.empty()) << "the fired reminder is cleared";
    auto fourth = r.Start();
    ASSERT_EQ(fourth.notifications.size(), 1u);
    EXPECT_NE(fourth.notifications[0].id, reminder.id);
    ExpectOneDayAhead(fourth.notifications[0]);
}

} // namespace
