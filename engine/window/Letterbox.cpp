/*
 * Places a canvas inside a window and maps window points back to canvas pixels. Fit and Fill raise
 * each size to at least 1, which keeps the divisions in WindowToCanvas valid.
 */
#include "engine/window/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight) {
    Letterbox l;
    l.windowWidth = std::max(windowWidth, 1);
    l.windowHeight = std::max(windowHeight, 1);
    l.canvasWidth = std::max(canvasWidth, 1);
    l.canvasHeight = std::max(canvasHeight, 1);
    // A 1080 by 1920 canvas in a 1920 by 1080 window gets scale 0.5625, a width of 607.5 rounded
    // to 608, a height of 1080, and x = (1920 - 608) / 2 = 656.
    l.scale = std::min(static_cast<float>(l.windowWidth) / static_cast<float>(l.canvasWidth),
                       static_cast<float>(l.windowHeight) / static_cast<float>(l.canvasHeight));
    l.width = std::clamp(static_cast<int>(std::lround(static_cast<float>(l.canvasWidth) * l.scale)), 1,
                         l.windowWidth);
    l.height = std::clamp(static_cast<int>(std::lround(static_cast<float>(l.canvasHeight) * l.scale)), 1,
                          l.windowHeight);
    l.x = (l.windowWidth - l.width) / 2;
    l.y = (l.windowHeight - l.height) / 2;
    return l;
}

Letterbox Letterbox::Fill(int windowWidth, int windowHeight) {
    Letterbox l;
    l.windowWidth = l.width = l.canvasWidth = std::max(windowWidth, 1);
    l.windowHeight = l.height = l.canvasHeight = std::max(windowHeight, 1);
    return l;
}

Vector2 Letterbox::WindowToCanvas(float wx, float wy) const {
    // Uses the rounded area rather than scale, so its edges map exactly to the canvas edges.
    // Points in the bars give coordinates outside the canvas.
    const float sx = static_cast<float>(canvasWidth) / static_cast<float>(width);
    const float sy = static_cast<float>(canvasHeight) / static_cast<float>(height);
    const float cx = (wx - static_cast<float>(x)) * sx;
    const float cy = (static_cast<float>(y + height) - wy) * sy;
    return {cx, cy};
}

// The right and bottom edges are excluded, as they belong to the next pixel.
bool Letterbox::ContainsWindowPoint(float wx, float wy) const {
    return wx >= static_cast<float>(x) && wx < static_cast<float>(x + width) && wy >= static_cast<float>(y) &&
           wy < static_cast<float>(y + height);
}

} // namespace engine
