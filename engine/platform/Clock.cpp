/*
 * Supplies a wall-clock time that is either the system clock plus a stored offset or, while a
 * fixed time is set, that frozen value. Advance changes whichever of the two is in force, and
 * Unfreeze turns the frozen time into an offset so that time runs on from it. Additions and
 * differences of ticks saturate at the ends of the range instead of wrapping. FormatLocal and
 * ParseLocal use neither state; they convert between time points and local text through the C
 * library's time zone rules.
 */
#include "engine/platform/Clock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

namespace engine {

namespace {

using Rep = Clock::Duration::rep;

// 36525 days are 100 years of 365.25 days.
constexpr Clock::Duration kMaxOffset =
    std::chrono::duration_cast<Clock::Duration>(std::chrono::hours(24 * 36525));

Rep SaturatingAdd(Rep a, Rep b) {
    Rep sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // A sum overflows only when both operands have the same sign, so the sign of b alone tells
        // which end was passed.
        return b > 0 ? std::numeric_limits<Rep>::max() : std::numeric_limits<Rep>::min();
    }
    return sum;
}

Clock::Duration ClampOffset(Rep ticks) {
    return Clock::Duration(std::clamp(ticks, -kMaxOffset.count(), kMaxOffset.count()));
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be within 1 to 12, since it indexes the table; ParseLocal tests it
    // before calling.
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Reads `count` ASCII digits starting at `pos`.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        out = out * 10 + (c - '0');
    }
    return true;
}

bool SameFields(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

} // namespace

Clock::TimePoint Clock::Now() const {
    if (fixed_) {
        return *fixed_;
    }
    return std::chrono::system_clock::now() + offset_;
}

void Clock::Advance(Duration by) {
    if (fixed_) {
        fixed_ = TimePoint(Duration(SaturatingAdd(fixed_->time_since_epoch().count(), by.count())));
        return;
    }
    offset_ = ClampOffset(SaturatingAdd(offset_.count(), by.count()));
}

void Clock::SetFixed(TimePoint at) {
    fixed_ = at;
}

// With the system clock at 12:00 and a frozen 15:00, the offset becomes +3 hours and Now()
// continues from 15:00. This replaces any earlier offset. A frozen time more than a century away
// is cut to the limit.
void Clock::Unfreeze() {
    if (!fixed_) {
        return;
    }
    const Rep now = std::chrono::system_clock::now().time_since_epoch().count();
    const Rep at = fixed_->time_since_epoch().count();
    Rep diff = 0;
    if (__builtin_sub_overflow(at, now, &diff)) {
        diff = at > now ? std::numeric_limits<Rep>::max() : std::numeric_limits<Rep>::min();
    }
    offset_ = ClampOffset(diff);
    fixed_.reset();
}

std::string Clock::FormatLocal(TimePoint at) {
    // Flooring picks the earlier second before 1970 too: -0.5 s becomes -1, where a plain cast
    // would give 0.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(at.time_since_epoch()).count();
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return {};
    }
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::optional<Clock::TimePoint> Clock::ParseLocal(std::string_view text) {
    // The length is tested first, which keeps the fixed positions here and in ReadDigits inside
    // the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    // The month range comes before DaysInMonth in the chain, so a month of 00 or 13 never reaches
    // the table.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59) {
        return std::nullopt;
    }
    std::tm wanted{};
    wanted.tm_year = year - 1900;
    wanted.tm_mon = month - 1;
    wanted.tm_mday = day;
    wanted.tm_hour = hour;
    wanted.tm_min = minute;
    wanted.tm_sec = second;

    // Try standard and daylight time; keep the readings that give back the same local text.
    std::optional<std::time_t> best;
    // With the wrong flag mktime usually lands an hour off, so 10:00 comes back as 11:00 or 09:00
    // and SameFields drops it. In an hour that occurs twice both readings pass and the smaller one
    // wins. Each pass needs a fresh copy, as mktime rewrites its argument.
    for (int dst : {0, 1}) {
        std::tm probe = wanted;
        probe.tm_isdst = dst;
        const std::time_t t = std::mktime(&probe);
        std::tm check{};
        if (localtime_r(&t, &check) != nullptr && SameFields(check, wanted) && (!best || t < *best)) {
            best = t;
        }
    }
    if (!best) {
        // A time skipped when the clocks went forward (or a changed time zone): take the
        // library's reading rather than losing the stored moment.
        std::tm probe = wanted;
        probe.tm_isdst = -1;
        const std::time_t t = std::mktime(&probe);
        std::tm check{};
        // -1 is mktime's error value but also the real instant one second before the epoch, so it
        // counts as failure only when it does not convert back to the wanted fields.
        if (t == static_cast<std::time_t>(-1) &&
            (localtime_r(&t, &check) == nullptr || !SameFields(check, wanted))) {
            return std::nullopt;
        }
        best = t;
    }
    // The clock counts nanoseconds in 64 bits: a moment past its range (after 2262) would wrap.
    using Seconds = std::chrono::seconds;
    constexpr auto kMax = std::chrono::duration_cast<Seconds>(TimePoint::max().time_since_epoch()).count();
    constexpr auto kMin = std::chrono::duration_cast<Seconds>(TimePoint::min().time_since_epoch()).count();
    if (*best >= kMax || *best <= kMin) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(*best);
}

} // namespace engine
