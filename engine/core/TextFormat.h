#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One argument of a game text: integers, reals or text.
using FormatArg = std::variant<int64_t, double, std::string_view>;

// Formats the game's texts with indexed placeholders: "{0}", "{0}/{1}", "{0:D2}:{1:D2}",
// "{0:000}", "{0:F1}", "{0:N0}", "{0}%". "{{" and "}}" are literal braces. A placeholder whose
// index has no argument, or whose format is unknown, is written as it stands.
std::string FormatText(std::string_view pattern, const std::vector<FormatArg>& args);

namespace detail {
inline FormatArg ToFormatArg(std::string_view s) {
    return s;
}
inline FormatArg ToFormatArg(const std::string& s) {
    return std::string_view(s);
}
inline FormatArg ToFormatArg(const char* s) {
    return std::string_view(s);
}
inline FormatArg ToFormatArg(float v) {
    return static_cast<double>(v);
}
inline FormatArg ToFormatArg(double v) {
    return v;
}
template <class T> FormatArg ToFormatArg(T v) requires std::is_integral_v<T> || std::is_enum_v<T> {
    return static_cast<int64_t>(v);
}
} // namespace detail

template <class... Args> std::string Format(std::string_view pattern, const Args&... args) {
    return FormatText(pattern, {detail::ToFormatArg(args)...});
}

} // namespace engine
