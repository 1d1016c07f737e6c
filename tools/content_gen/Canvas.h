#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A colour with straight alpha, components 0..1.
struct Paint {
    float r = 0, g = 0, b = 0, a = 1;
    // From 0xRRGGBB.
    static Paint Hex(uint32_t rgb, float alpha = 1.0f);
    Paint Alpha(float alpha) const { return {r, g, b, a * alpha}; }
    // Towards white (amount > 0) or black (amount < 0).
    Paint Shade(float amount) const;
};

// A shape as a signed distance in pixels: negative inside, positive outside.
using Shape = std::function<float(float x, float y)>;

// Shapes and their combinations, in pixel coordinates with y pointing down.
struct Shapes {
    static Shape Circle(float cx, float cy, float r);
    static Shape Ellipse(float cx, float cy, float rx, float ry);
    static Shape Box(float cx, float cy, float halfWidth, float halfHeight, float radius);
    static Shape Capsule(float ax, float ay, float bx, float by, float r);
    // A convex or concave polygon, points in order.
    static Shape Polygon(std::vector<float> xy);
    static Shape Union(Shape a, Shape b);
    static Shape SmoothUnion(Shape a, Shape b, float k);
    static Shape Subtract(Shape a, Shape cut);
    static Shape Intersect(Shape a, Shape b);
    static Shape Grow(Shape a, float amount);
    static Shape Move(Shape a, float dx, float dy);
    // Turned about (cx, cy) by `degrees`.
    static Shape Rotate(Shape a, float cx, float cy, float degrees);
    // A circle whose rim waves `amount` pixels, `waves` times around: plush fur.
    static Shape Fuzzy(float cx, float cy, float r, float amount, int waves);
};

// An RGBA picture painted with anti-aliased shapes, written as PNG bytes. Painting is plain
// float arithmetic in a fixed order, so the same calls give the same bytes.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void Fill(const Shape& shape, Paint paint);
    // Fill clipped to `clip`.
    void FillInside(const Shape& shape, const Shape& clip, Paint paint);
    // A dark rim of `outline` pixels, then the fill: the house style of every icon.
    void Outlined(const Shape& shape, Paint fill, Paint rim, float outline = 4.0f);
    // A soft shadow below the shape.
    void Shadow(const Shape& shape, float drop = 5.0f, float alpha = 0.22f);

    std::string EncodePng() const;

private:
    void Blend(int x, int y, Paint p, float coverage);

    int width_;
    int height_;
    std::vector<float> rgba_; // premultiplied, row 0 at the top
};
