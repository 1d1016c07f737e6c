/*
 * Runs one table of minute and second pairs through the two time formatters, so that both are
 * checked on the same input, with and without the special flag.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/data/Helper.h"

namespace {

// The flag changes both formatters: for 3 and 7 it turns "03:07" into "03M 07S" in one and "0307"
// into "03:07" in the other. Parts are padded to two digits but not cut, so 100 stays "100".
struct TimeCase {
    int minute;
    int second;
    bool isSpaceSpecial;
    const char* formatTime;
    const char* formatTimeMerge;
};

TEST(HelperTest, TimeFormats) {
    const TimeCase cases[] = {
        {0, 0, false, "00:00", "0000"},
        {0, 0, true, "00M 00S", "00:00"},
        {3, 7, false, "03:07", "0307"},
        {3, 7, true, "03M 07S", "03:07"},
        {12, 45, true, "12M 45S", "12:45"},
        {9, 10, true, "09M 10S", "09:10"},
        {10, 9, false, "10:09", "1009"},
        {59, 59, false, "59:59", "5959"},
        {100, 5, false, "100:05", "10005"},
        {1234, 5, true, "1234M 05S", "1234:05"},
        // Out of range: negative parts print as zero.
        {-5, -1, false, "00:00", "0000"},
        {-2147483647 - 1, 3, true, "00M 03S", "00:03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minute) + " " + std::to_string(c.second) +
                     (c.isSpaceSpecial ? " special" : ""));
        EXPECT_EQ(Helper::FormatTime(c.minute, c.second, c.isSpaceSpecial), c.formatTime);
        EXPECT_EQ(Helper::FormatTimeMerge(c.minute, c.second, c.isSpaceSpecial), c.formatTimeMerge);
    }
}

} // namespace
