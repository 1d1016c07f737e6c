#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The wall clock the game reads for offline, idle and notification timers. Tests and the
// automation driver move it forward or freeze it; the frame clock is separate and unaffected.
// Used from the main thread only.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = std::chrono::system_clock::duration;

    TimePoint Now() const;

    // Moves the clock; a frozen clock stays frozen at the new time. The total shift is
    // limited to about a century either way.
    void Advance(Duration by);

    // Freezes the clock at `at` until Unfreeze(), which lets it run on from the frozen time.
    void SetFixed(TimePoint at);
    void Unfreeze();
    bool IsFixed() const { return fixed_.has_value(); }

    // Local date and time with seconds, ISO 8601 without zone: "2026-12-23T08:37:05".
    // Empty if the time cannot be expressed in local time.
    static std::string FormatLocal(TimePoint at);

    // Reads exactly the FormatLocal form; anything else gives nullopt. A local time that occurs
    // twice (clocks set back) reads as the earlier instant, so elapsed times never come out short.
    static std::optional<TimePoint> ParseLocal(std::string_view text);

private:
    Duration offset_{0};
    std::optional<TimePoint> fixed_;
};

} // namespace engine
