/*
 * Stores an axis-aligned 2D rectangle as a corner plus a size and derives the edges, corners and
 * centre from those four floats on demand. The setters therefore only rewrite x, y, width or
 * height, and no derived value can go stale. The point and overlap tests compare derived edges,
 * and with allowInverse they first go through Normalized, which rebuilds the rectangle with its
 * edges in ascending order.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// 2D rectangle from its min corner (x, y) and size. A negative size only counts as inside-out
// where a query is asked to allow it.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    // The corners are not sorted, so an xmin above xmax gives a negative width.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }

    constexpr void SetPosition(const Vector2& p) {
        x = p.x;
        y = p.y;
    }
    constexpr void SetSize(const Vector2& s) {
        width = s.x;
        height = s.y;
    }
    // Uses the current size, so set the size first when changing both.
    constexpr void SetCenter(const Vector2& c) {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }
    // Moving one edge keeps the opposite edge where it is.
    constexpr void SetXMin(float value) {
        // The old edge must be read before x changes, since xMax() depends on x: with x 2 and
        // width 3, SetXMin(4) keeps the edge at 5 and leaves width 1.
        const float oldMax = xMax();
        x = value;
        width = oldMax - x;
    }
    constexpr void SetYMin(float value) {
        const float oldMax = yMax();
        y = value;
        height = oldMax - y;
    }
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMax(float value) { height = value - y; }

    // Half-open: min edges are inside, max edges are not.
    constexpr bool Contains(const Vector2& point, bool allowInverse = false) const {
        // Without allowInverse a negative width matches no point, because nothing is both >= xMin
        // and < xMax.
        const Rect r = allowInverse ? Normalized(*this) : *this;
        return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
    }
    constexpr bool Contains(const Vector3& point, bool allowInverse = false) const {
        // The explicit Vector2 selects the overload above; passing the Vector3 on would call this
        // one again.
        return Contains(Vector2(point.x, point.y), allowInverse);
    }
    // Interiors share area; rects that only touch do not overlap.
    constexpr bool Overlaps(const Rect& other, bool allowInverse = false) const {
        const Rect a = allowInverse ? Normalized(*this) : *this;
        const Rect b = allowInverse ? Normalized(other) : other;
        return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
    }

    // Exact comparison, unlike the tolerant one of Vector2.
    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

private:
    // With x 5 and width -3 the edges 5 and 2 are swapped, giving x 2 and width 3.
    static constexpr Rect Normalized(const Rect& r) {
        return MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                          Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
    }
};

} // namespace engine
