/*
 * Builds pictures by evaluating signed-distance functions at pixel centres and encoding the result
 * as PNG. The shape functions return closures that own copies of the shapes they combine, so a
 * combination can outlive its parts. Painting goes through Fill, which turns distance into
 * coverage and lets Blend composite onto one shared float buffer. Later calls land on top of
 * earlier ones, so a shadow or background has to be painted first. EncodePng only reads that
 * buffer, so painting can go on after it.
 */
#include "tools/content_gen/Canvas.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {
constexpr float kPi = 3.14159265358979f;

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}
float Clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}
// Coverage of a pixel by a shape from its distance at the pixel centre.
float Coverage(float d) {
    // The edge ramps over one pixel: -0.5 or less is full coverage, 0 on the rim gives 0.5, and
    // 0.5 or more gives none. This needs distances in pixels, so a shape that scales its result
    // changes how soft its edge looks.
    return Clamp01(0.5f - d);
}
} // namespace

Paint Paint::Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Paint Paint::Shade(float amount) const {
    // The size of amount is the share of the way to the target. With 0.5, a component of 0.2
    // becomes 0.2 + 0.8 * 0.5 = 0.6; with -0.5 it becomes 0.1.
    const float t = std::fabs(amount);
    const float target = amount > 0 ? 1.0f : 0.0f;
    return {r + (target - r) * t, g + (target - g) * t, b + (target - b) * t, a};
}

Shape Shapes::Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return Length(x - cx, y - cy) - r; };
}

Shape Shapes::Ellipse(float cx, float cy, float rx, float ry) {
    // Scaled circle distance: exact enough for the soft edges of icons.
    const float k = std::min(rx, ry);
    return [=](float x, float y) {
        const float nx = (x - cx) / rx, ny = (y - cy) / ry;
        // Multiplying by the smaller radius brings the unit-circle distance back to roughly
        // pixels. Both radii must be nonzero, since they divide above.
        return (Length(nx, ny) - 1.0f) * k;
    };
}

Shape Shapes::Box(float cx, float cy, float hw, float hh, float radius) {
    return [=](float x, float y) {
        // The half sizes include the rounding: with hw 10 and radius 3, the point 10 right of the
        // centre gives qx = 3, and 3 - 3 = 0 puts it on the rim.
        const float qx = std::fabs(x - cx) - hw + radius;
        const float qy = std::fabs(y - cy) - hh + radius;
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape Shapes::Capsule(float ax, float ay, float bx, float by, float r) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        const float len2 = dx * dx + dy * dy;
        // Clamping h to the segment makes the round ends; equal end points leave h at 0, which
        // gives a plain circle.
        const float h = len2 > 0 ? Clamp01((px * dx + py * dy) / len2) : 0.0f;
        return Length(px - dx * h, py - dy * h) - r;
    };
}

Shape Shapes::Polygon(std::vector<float> xy) {
    return [pts = std::move(xy)](float x, float y) {
        const std::size_t n = pts.size() / 2;
        float d = 1e9f;
        bool inside = false;
        // j starts at the last point, so the outline closes itself. Without points the loop never
        // runs and d stays huge, which paints nothing.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const float ix = pts[2 * i], iy = pts[2 * i + 1], jx = pts[2 * j], jy = pts[2 * j + 1];
            const float ex = jx - ix, ey = jy - iy, wx = x - ix, wy = y - iy;
            const float len2 = ex * ex + ey * ey;
            const float h = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0.0f;
            d = std::min(d, Length(wx - ex * h, wy - ey * h));
            // Even-odd test: each edge crossed to the right of the point flips inside. The first
            // condition holds only when iy and jy differ, so the division has a nonzero divisor.
            if ((iy > y) != (jy > y) && x < (jx - ix) * (y - iy) / (jy - iy) + ix)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

Shape Shapes::Union(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Shapes::SmoothUnion(Shape a, Shape b, float k) {
    return [=](float x, float y) {
        const float da = a(x, y), db = b(x, y);
        // Where the distances differ by k or more this is a plain union. Where they are equal the
        // result drops by k / 4, so k = 8 fills the seam by 2 pixels. k must not be 0.
        const float h = Clamp01(0.5f + 0.5f * (db - da) / k);
        return db + (da - db) * h - k * h * (1.0f - h);
    };
}

Shape Shapes::Subtract(Shape a, Shape cut) {
    return [=](float x, float y) { return std::max(a(x, y), -cut(x, y)); };
}

Shape Shapes::Intersect(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape Shapes::Grow(Shape a, float amount) {
    return [=](float x, float y) { return a(x, y) - amount; };
}

Shape Shapes::Move(Shape a, float dx, float dy) {
    return [=](float x, float y) { return a(x - dx, y - dy); };
}

Shape Shapes::Rotate(Shape a, float cx, float cy, float degrees) {
    // The sample point is turned the opposite way, hence the minus. With y pointing down, positive
    // degrees turn the shape clockwise on screen.
    const float rad = -degrees * kPi / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    return [=](float x, float y) {
        const float px = x - cx, py = y - cy;
        return a(cx + px * c - py * s, cy + px * s + py * c);
    };
}

Shape Shapes::Fuzzy(float cx, float cy, float r, float amount, int waves) {
    return [=](float x, float y) {
        const float angle = std::atan2(y - cy, x - cx);
        return Length(x - cx, y - cy) - (r + amount * std::cos(angle * static_cast<float>(waves)));
    };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), rgba_(static_cast<std::size_t>(width * height * 4), 0.0f) {}

void Canvas::Blend(int x, int y, Paint p, float coverage) {
    const float a = p.a * coverage;
    if (a <= 0.0f)
        return;
    // No bounds check here: Fill keeps x and y inside the picture.
    float* px = &rgba_[static_cast<std::size_t>((y * width_ + x) * 4)];
    px[0] = p.r * a + px[0] * (1.0f - a);
    px[1] = p.g * a + px[1] * (1.0f - a);
    px[2] = p.b * a + px[2] * (1.0f - a);
    px[3] = a + px[3] * (1.0f - a);
}

void Canvas::Fill(const Shape& shape, Paint paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            Blend(x, y, paint, Coverage(shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)));
}

void Canvas::FillInside(const Shape& shape, const Shape& clip, Paint paint) {
    Fill(Shapes::Intersect(shape, clip), paint);
}

void Canvas::Outlined(const Shape& shape, Paint fill, Paint rim, float outline) {
    // The rim goes first and lies under the whole shape, so a translucent fill lets it show
    // through.
    Fill(Shapes::Grow(shape, outline), rim);
    Fill(shape, fill);
}

void Canvas::Shadow(const Shape& shape, float drop, float alpha) {
    // Three widening passes make the edge soft.
    const Shape moved = Shapes::Move(shape, 0.0f, drop);
    // The passes grow by 2, 4 and 6 pixels, so they overlap most under the shape and thin out
    // towards the edge.
    for (int i = 0; i < 3; ++i)
        Fill(Shapes::Grow(moved, 2.0f + 2.0f * static_cast<float>(i)),
             Paint{0.1f, 0.08f, 0.15f, alpha / 3.0f});
}

std::string Canvas::EncodePng() const {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(width_ * height_ * 4));
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const float a = rgba_[i + 3];
        for (int c = 0; c < 3; ++c) {
            // Dividing by alpha restores the straight colour PNG stores: 0.3 at alpha 0.5 becomes
            // 0.6, or byte 153. Untouched pixels become transparent black instead of dividing by
            // zero.
            const float straight = a > 0 ? rgba_[i + static_cast<std::size_t>(c)] / a : 0.0f;
            bytes[i + static_cast<std::size_t>(c)] =
                static_cast<unsigned char>(std::lround(Clamp01(straight) * 255.0f));
        }
        bytes[i + 3] = static_cast<unsigned char>(std::lround(Clamp01(a) * 255.0f));
    }
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &out, width_, height_, 4, bytes.data(), width_ * 4);
    return out;
}
