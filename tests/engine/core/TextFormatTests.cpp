/*
 * Checks Format, which fills numbered placeholders such as {0} or {0:D2} in a text with its
 * arguments. One test holds a table of expected and actual strings and compares them row by row.
 * Placeholders that cannot be filled, through a missing index, an unknown format or broken syntax,
 * must come out as written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/TextFormat.h"

namespace engine {
namespace {

struct Case {
    const char* expected;
    std::string actual;
};

// Each row: what the game's text should read, and the call that makes it.
TEST(TextFormatTest, FormatsGameTexts) {
    // A std::string argument, mixed with an int and placed by index, so {1} may come before {0}.
    const std::string sv = "ammo";
    // D2 and 000 set a least number of digits: the minus sign is not counted (-5 gives -05) and
    // longer numbers are not cut (100 stays 100). Very small or large floats turn to exponent
    // form, as 0.00001 does but 0.0001 does not. Doubled braces stand for one literal brace.
    const Case cases[] = {
        {"3", Format("{0}", 3)},
        {"12/30", Format("{0}/{1}", 12, 30)},
        {"05:07", Format("{0:D2}:{1:D2}", 5, 7)},
        {"100:05", Format("{0:D2}:{1:D2}", 100, 5)},
        {"-05", Format("{0:D2}", -5)},
        {"007", Format("{0:000}", 7)},
        {"1234", Format("{0:000}", 1234)},
        {"-007", Format("{0:000}", -7)},
        {"07.50", Format("{0:00.00}", 7.5f)},
        {"45%", Format("{0}%", 45)},
        {"1.5", Format("{0}", 1.5f)},
        {"0.1", Format("{0}", 0.1f)},
        {"-2.25", Format("{0}", -2.25)},
        {"100000", Format("{0}", 100000.0f)},
        {"1234567", Format("{0}", 1234567.0f)},
        {"0.0001", Format("{0}", 0.0001f)},
        {"0", Format("{0}", 0.0f)},
        {"1E+20", Format("{0}", 1e20f)},
        {"1E-05", Format("{0}", 0.00001f)},
        {"2.5E-07", Format("{0}", 2.5e-7f)},
        {"2.3", Format("{0:F1}", 2.25f)}, // midpoints round away from zero
        {"-1.0", Format("{0:F1}", -0.96f)},
        {"3.00", Format("{0:F}", 3)},
        {"12,345", Format("{0:N0}", 12345)},
        {"-1,234,567.9", Format("{0:N1}", -1234567.89)},
        {"999", Format("{0:N0}", 999)},
        {"关卡 3", Format("关卡 {0}", 3)},
        {"金币：1,500", Format("金币：{0:N0}", 1500)},
        {"{0}", Format("{{0}}", 3)},
        {"{3}", Format("{{{0}}}", 3)},
        {"x {1}", Format("{0} {1}", "x")},  // missing index stays as written
        {"{0:Q7}", Format("{0:Q7}", 5)},    // unknown format stays as written
        {"{0:D2}", Format("{0:D2}", 1.5f)}, // D is for integers only
        {"{x}", Format("{x}", 1)},
        {"{-1}", Format("{-1}", 1)},
        {"open {0", Format("open {0", 1)},
        {"ammo: 12", Format("{1}: {0}", 12, sv)},
        {"9223372036854775807", Format("{0}", std::numeric_limits<int64_t>::max())},
        {"-9223372036854775808", Format("{0:D}", std::numeric_limits<int64_t>::min())},
        {"NaN", Format("{0}", std::numeric_limits<float>::quiet_NaN())},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.actual);
}

} // namespace
} // namespace engine
