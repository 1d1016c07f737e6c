/*
 * Expands patterns with .NET-style placeholders such as "{0:F2}". FormatText copies literal text
 * and cuts out the placeholders, and FormatOne renders the argument according to its type and
 * format. Numbers without a format get their shortest digits, while fixed, grouped and
 * zero-placeholder formats share one rounding path. A placeholder that cannot be resolved is
 * copied to the output unchanged, so a bad pattern stays visible in the text.
 */
#include "engine/core/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Round half away from zero, as .NET does for custom and fixed-point formats.
double RoundAway(double v, int decimals) {
    // With one decimal, 1.25 is scaled to 12.5, rounded to 13 and becomes 1.3. With none, 2.5
    // gives 3 and -2.5 gives -3.
    double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

std::string Digits(uint64_t v) {
    return std::to_string(v);
}

// The width is a minimum: "7" at width 3 becomes "007", while "1234" stays whole.
std::string PadZeros(std::string digits, size_t width) {
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string Grouped(std::string digits) {
    // Works from the right, so an inserted comma does not shift the positions still to come:
    // "1234567" becomes "1234,567", then "1,234,567". Stopping above 0 keeps "123" free of a
    // leading comma.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return digits;
}

// Shortest round-trip digits, written out plainly unless the number is very large or very
// small: the runtime's rule is exponent form once the point sits more than max(digits, 7)
// (15 for doubles) places left of the end or more than 3 zeros right of it ("1E+20", "1E-05").
// Plain to_chars picks whichever text is shorter, which would print 100000 as "1e+05".
std::string Shortest(double v, bool isFloat) {
    char buf[128];
    // A float widened to double drags extra digits along; narrowing it again lets 0.1f print as
    // "0.1".
    const float f = static_cast<float>(v);
    if (!std::isfinite(f))
        isFloat = false; // beyond float range: keep the double's digits

    auto sci = isFloat ? std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific)
                       : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<size_t>(sci.ptr - buf)); // "-1.25e+06"
    const size_t e = text.find('e');
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so the plus is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    std::string digits;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    const int count = static_cast<int>(digits.size());
    // The scale is the position of the decimal point counted from the first digit. For floats,
    // 1500000 has scale 7 and stays plain, while 15000000 has scale 8 and becomes "1.5E+07". At
    // the small end 0.0001 has scale -3 and stays plain, and 0.00001 becomes "1E-05".
    const int scale = exponent + 1;
    if (v != 0 && (scale > std::max(count, isFloat ? 7 : 15) || scale < -3)) {
        std::string out = text[0] == '-' ? "-" : "";
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        const int mag = exponent < 0 ? -exponent : exponent;
        out += exponent < 0 ? "E-" : "E+";
        if (mag < 10)
            out += '0';
        out += std::to_string(mag);
        return out;
    }
    // This overwrites buf, so the text view taken above must not be read from here on.
    auto plain = isFloat ? std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed)
                         : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, plain.ptr);
}

// NaN and infinities are refused, which makes FormatText print the placeholder itself.
bool Fixed(double v, int decimals, bool grouped, std::string& out) {
    if (!std::isfinite(v))
        return false;
    double r = RoundAway(v, decimals);
    char buf[128];
    // Printed without its sign, so that grouping sees digits alone; the minus is added at the end.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(r));
    std::string s = buf;
    if (grouped) {
        auto dot = s.find('.');
        std::string ip = s.substr(0, dot);
        s = Grouped(ip) + (dot == std::string::npos ? "" : s.substr(dot));
    }
    out.clear();
    // A value that rounds to zero gets no minus: -0.004 with two decimals prints "0.00".
    if (r < 0 && s.find_first_not_of("0.,") != std::string::npos)
        out += '-';
    out += s;
    return true;
}

// Formats one argument with a .NET-style format string; false when the format is not understood.
bool FormatOne(const FormatArg& arg, std::string_view fmt, std::string& out) {
    // Text arguments ignore the format.
    if (auto* s = std::get_if<std::string_view>(&arg)) {
        out.assign(*s);
        return true;
    }
    const bool isInt = std::holds_alternative<int64_t>(arg);
    const int64_t iv = isInt ? std::get<int64_t>(arg) : 0;
    const double dv = isInt ? static_cast<double>(iv) : std::get<double>(arg);
    if (fmt.empty()) {
        // Integers print from the 64-bit value; other numbers print at float precision, even when
        // the argument is a double.
        if (isInt)
            out = std::to_string(iv);
        else
            out = std::isfinite(dv) ? Shortest(dv, true)
                                    : (std::isnan(dv) ? "NaN" : (dv > 0 ? "Infinity" : "-Infinity"));
        return true;
    }
    const char kind = fmt[0];
    // -1 means no precision was given and -2 that the rest is not a number from 0 to 99. The
    // latter is not yet a failure, since "0.0" also ends up there and is handled further down.
    int precision = -1;
    if (fmt.size() > 1) {
        int p = 0;
        auto r = std::from_chars(fmt.data() + 1, fmt.data() + fmt.size(), p);
        if (r.ec != std::errc() || r.ptr != fmt.data() + fmt.size() || p < 0 || p > 99)
            precision = -2;
        else
            precision = p;
    }
    if ((kind == 'D' || kind == 'd') && precision != -2 && isInt) {
        // Negating the smallest int64 would overflow, so 1 is added before the negation and again
        // afterwards as unsigned. The sign does not count towards the width: -5 with "D3" gives
        // "-005".
        uint64_t mag = iv < 0 ? static_cast<uint64_t>(-(iv + 1)) + 1 : static_cast<uint64_t>(iv);
        out.clear();
        if (iv < 0)
            out += '-';
        out += PadZeros(Digits(mag), precision < 0 ? 0 : precision);
        return true;
    }
    if ((kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n') && precision != -2)
        return Fixed(dv, precision < 0 ? 2 : precision, kind == 'N' || kind == 'n', out);
    // Custom zero-placeholder formats such as "000" or "0.0".
    if (fmt.find_first_not_of("0.") == std::string_view::npos && fmt[0] == '0') {
        // "00.0" asks for at least two integer digits and exactly one decimal, so 3.14 becomes
        // "03.1".
        auto dot = fmt.find('.');
        size_t intWidth = dot == std::string_view::npos ? fmt.size() : dot;
        int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(fmt.size() - dot - 1);
        std::string s;
        if (!Fixed(dv, decimals, false, s))
            return false;
        // The sign is taken off before padding and put back in front, giving "-03.1" and not
        // "0-3.1".
        bool neg = !s.empty() && s[0] == '-';
        if (neg)
            s.erase(0, 1);
        auto sdot = s.find('.');
        std::string ip = s.substr(0, sdot), rest = sdot == std::string::npos ? "" : s.substr(sdot);
        out.clear();
        if (neg)
            out += '-';
        out += PadZeros(ip, intWidth);
        out += rest;
        return true;
    }
    return false;
}

} // namespace

std::string FormatText(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces stand for one literal brace, so "{{0}}" prints "{0}" and uses no
        // argument.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        size_t close = pattern.find('}', i);
        // Without a closing brace the rest of the pattern is literal text.
        if (close == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        std::string_view body = pattern.substr(i + 1, close - i - 1);
        std::string_view indexPart = body.substr(0, body.find(':'));
        std::string_view fmt =
            body.find(':') == std::string_view::npos ? std::string_view{} : body.substr(body.find(':') + 1);
        // The index must be plain digits and name an existing argument. "{x}", "{-1}" and, with
        // two arguments, "{2}" are copied as they stand.
        int index = -1;
        auto r = std::from_chars(indexPart.data(), indexPart.data() + indexPart.size(), index);
        std::string piece;
        if (r.ec == std::errc() && r.ptr == indexPart.data() + indexPart.size() && index >= 0 &&
            index < static_cast<int>(args.size()) && FormatOne(args[index], fmt, piece))
            out += piece;
        else
            out.append(pattern.substr(i, close - i + 1));
        // Moves to the closing brace; the loop's own increment then steps past it.
        i = close;
    }
    return out;
}

} // namespace engine
