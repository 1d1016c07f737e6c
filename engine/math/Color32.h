#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

#include <cstdint>

namespace engine {

// 8-bit RGBA, the layout textures and vertex colours use.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : r(r), g(g), b(b), a(a) {}
    // Implicit both ways, as in the engine. Channels are clamped to 0..1 and rounded (half to
    // even); NaN becomes 0.
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend constexpr bool operator==(const Color32& x, const Color32& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

    static Color32 Lerp(const Color32& x, const Color32& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    // Truncates towards zero per channel; results outside 0..255 saturate.
    static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
        return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
    }

private:
    static std::uint8_t ToByte(float channel) {
        return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
    }
    static std::uint8_t LerpByte(std::uint8_t from, std::uint8_t to, float t) {
        const float value = from + (to - from) * t;
        if (!(value > 0.0f)) {
            return 0;
        }
        return value >= 255.0f ? 255 : static_cast<std::uint8_t>(value);
    }
};

} // namespace engine
