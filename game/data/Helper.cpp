#include "game/data/Helper.h"

namespace {

// Negative times are a caller's mistake; printing "0-5" on a timer is worse than 00.
std::string TwoDigits(int32_t value) {
    if (value < 0) {
        value = 0;
    }
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

std::string Helper::FormatTime(int32_t minute, int32_t second, bool isSpaceSpecial) {
    return TwoDigits(minute) + (isSpaceSpecial ? "M " : ":") + TwoDigits(second) +
           (isSpaceSpecial ? "S" : "");
}

std::string Helper::FormatTimeMerge(int32_t minute, int32_t second, bool isSpaceSpecial) {
    return TwoDigits(minute) + (isSpaceSpecial ? ":" : "") + TwoDigits(second);
}
