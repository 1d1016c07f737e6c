#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>
#include <string>

namespace engine {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Central European rules, spelled out so the test needs no time zone database.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

// Sets TZ for one test and puts the old value back.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            saved_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

Clock::TimePoint Utc(year_month_day day, seconds timeOfDay) {
    return time_point_cast<Clock::Duration>(sys_days(day) + timeOfDay);
}

TEST(Clock, FormatsLocalTimeWithSeconds) {
    const auto t = Utc(2026y / 12 / 23, 8h + 37min + 5s) + 900ms;
    {
        LocalZone zone("UTC0");
        EXPECT_EQ(Clock::FormatLocal(t), "2026-12-23T08:37:05");
        EXPECT_EQ(Clock::FormatLocal(Utc(1969y / 12 / 31, 23h + 59min + 59s) + 500ms), "1969-12-31T23:59:59");
    }
    LocalZone zone(kBerlin);
    EXPECT_EQ(Clock::FormatLocal(t), "2026-12-23T09:37:05");
    EXPECT_EQ(Clock::FormatLocal(Utc(2026y / 7 / 1, 12h)), "2026-07-01T14:00:00");
}

TEST(Clock, ParseReadsBackWhatFormatWrote) {
    LocalZone zone(kBerlin);
    std::mt19937_64 rng(42);
    const auto from = Utc(2020y / 1 / 1, 0s);
    const auto span = duration_cast<seconds>(Utc(2036y / 1 / 1, 0s) - from).count();
    for (int i = 0; i < 5000; ++i) {
        const auto t = from + seconds(static_cast<long long>(rng() % span)) + milliseconds(rng() % 1000);
        const std::string text = Clock::FormatLocal(t);
        const auto back = Clock::ParseLocal(text);
        ASSERT_TRUE(back.has_value()) << text;
        const auto exact = floor<seconds>(t);
        // Only inside the hour that happens twice may the earlier reading come back.
        if (*back != exact) {
            EXPECT_EQ(*back, exact - 1h) << text;
            EXPECT_EQ(Clock::FormatLocal(*back), text);
        }
    }
}

TEST(Clock, ParseOfTimesAroundClockChanges) {
    LocalZone zone(kBerlin);
    // 02:30 happens twice on 2026-10-25: the earlier (summer time) instant is taken.
    EXPECT_EQ(Clock::ParseLocal("2026-10-25T02:30:00"), Utc(2026y / 10 / 25, 30min));
    EXPECT_EQ(Clock::ParseLocal("2026-10-25T03:30:00"), Utc(2026y / 10 / 25, 2h + 30min));
    // 02:30 never happens on 2026-03-29; the moment is kept, give or take the skipped hour.
    const auto skipped = Clock::ParseLocal("2026-03-29T02:30:00");
    ASSERT_TRUE(skipped.has_value());
    EXPECT_GE(*skipped, Utc(2026y / 3 / 29, 30min));
    EXPECT_LE(*skipped, Utc(2026y / 3 / 29, 1h + 30min));
}

TEST(Clock, ParseRejectsAnythingElse) {
    LocalZone zone("UTC0");
    EXPECT_EQ(Clock::ParseLocal("2028-02-29T23:59:59"), Utc(2028y / 2 / 29, 23h + 59min + 59s));
    EXPECT_TRUE(Clock::ParseLocal("2262-01-01T00:00:00").has_value());
    const char* bad[] = {
        "",
        "2026-12-23",
        "2026-12-23 08:37:05",
        "2026-12-23T08:37",
        "2026-12-23T08:37:05Z",
        "2026-12-23T08:37:05+01:00",
        "2026-12-23T08:37:05.5",
        " 2026-12-23T08:37:05",
        "2026-13-01T00:00:00",
        "2026-00-10T00:00:00",
        "2026-02-29T00:00:00",
        "2026-04-31T00:00:00",
        "2026-12-00T00:00:00",
        "2026-12-23T24:00:00",
        "2026-12-23T08:60:00",
        "2026-12-23T08:37:60",
        "+026-12-23T08:37:05",
        "2026-1a-23T08:37:05",
        "12/23/2026 08:37:05",
        // Outside what the clock's 64-bit nanoseconds can hold (1677 to 2262).
        "2263-01-01T00:00:00",
        "9999-12-31T23:59:59",
        "1000-01-01T00:00:00",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(Clock::ParseLocal(text).has_value()) << text;
    }
}

TEST(Clock, AdvanceFreezeAndUnfreeze) {
    Clock clock;
    const auto start = Utc(2026y / 12 / 23, 8h);
    clock.SetFixed(start);
    EXPECT_TRUE(clock.IsFixed());
    EXPECT_EQ(clock.Now(), start);
    EXPECT_EQ(clock.Now(), start); // frozen: no drift between reads
    clock.Advance(90s);
    EXPECT_EQ(clock.Now(), start + 90s);
    clock.Advance(-30min);
    EXPECT_EQ(clock.Now(), start + 90s - 30min);

    // Runs on from the frozen time instead of jumping back to the real one.
    clock.Unfreeze();
    EXPECT_FALSE(clock.IsFixed());
    const auto resumed = clock.Now();
    EXPECT_GE(resumed, start + 90s - 30min);
    EXPECT_LT(resumed, start + 90s - 30min + 1h);

    Clock real;
    real.Advance(hours(24 * 3));
    const auto ahead = real.Now() - system_clock::now();
    EXPECT_GE(ahead, hours(24 * 3) - 1s);
    EXPECT_LE(ahead, hours(24 * 3) + 1min);

    // Outside input may ask for absurd moves; the clock saturates instead of overflowing.
    real.Advance(Clock::Duration::max());
    real.Advance(Clock::Duration::max());
    EXPECT_GT(real.Now(), system_clock::now() + hours(24 * 365 * 99));
    clock.SetFixed(Clock::TimePoint::max() - 1s);
    clock.Advance(1h);
    EXPECT_EQ(clock.Now(), Clock::TimePoint::max());
}

} // namespace
} // namespace engine
