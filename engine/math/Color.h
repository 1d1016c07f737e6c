/*
 * Holds a colour as four floats and does arithmetic on them channel by channel, alpha included.
 * Implicit conversion to and from Vector4 lets the two types mix, and equality is delegated to
 * Vector4. No operation here clamps a channel, so sums and extrapolated blends may leave 0..1.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

#include <cassert>

namespace engine {

// Linear RGBA in floats, nominally 0..1 (not clamped: HDR values are allowed).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // A default colour is fully transparent black, while the three-channel constructor below gives
    // alpha 1.
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    constexpr Color(float r, float g, float b) : r(r), g(g), b(b), a(1.0f) {}
    // Implicit both ways, as in the engine.
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The engine's yellow is slightly warm, not pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr float operator[](int index) const {
        // Callers must pass 0 to 3, for r, g, b and a in that order; the check runs only where
        // asserts are enabled.
        assert(index >= 0 && index < 4);
        return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
    }
    // Returns a reference, so c[3] = 0.5f writes alpha.
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 4);
        return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
    }

    // Perceived brightness (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out: (0.2, 0.7, 0.4, 1) gives 0.7.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Alpha is scaled too, so halving white gives (0.5, 0.5, 0.5, 0.5), not an opaque grey.
    friend constexpr Color operator*(const Color& c, float d) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
    friend constexpr Color operator*(float d, const Color& c) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
    friend constexpr Color operator/(const Color& c, float d) { return {c.r / d, c.g / d, c.b / d, c.a / d}; }
    // Approximate, like Vector4.
    friend constexpr bool operator==(const Color& x, const Color& y) {
        // The casts select Vector4's comparison; writing x == y here would call this operator
        // again without end.
        return static_cast<Vector4>(x) == static_cast<Vector4>(y);
    }
    friend constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        // Clamping t keeps the blend between the two inputs, whatever t is passed beyond 0..1.
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        // With t outside 0..1 this extrapolates: a channel going from 0.2 to 0.6 at t 1.5 gives
        // 0.8.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

} // namespace engine
