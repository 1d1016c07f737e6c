#pragma once

#include <cstdint>
#include <string>

// Text formats of the game's timers.
class Helper {
public:
    Helper() = delete;

    // "03:07", or "03M 07S" with isSpaceSpecial. Minutes of 100 or more print in full;
    // negative values print as 0.
    static std::string FormatTime(int32_t minute, int32_t second, bool isSpaceSpecial);
    // "03:07" with isSpaceSpecial, "0307" without.
    static std::string FormatTimeMerge(int32_t minute, int32_t second, bool isSpaceSpecial);
};
