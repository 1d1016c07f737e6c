#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Fits the reference canvas into the window at the largest uniform scale, centred, with bars
// on the sides that do not fit. Window pixels have their origin top-left (as SDL reports
// them); canvas pixels have theirs bottom-left, y up, like screen positions in the engine.
struct Letterbox {
    int windowWidth = 1, windowHeight = 1;
    int canvasWidth = 1080, canvasHeight = 1920;
    // The canvas area in window pixels, origin top-left.
    int x = 0, y = 0, width = 1, height = 1;
    float scale = 1.0f;

    static Letterbox Fit(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight);
    // Whole window, no bars (benches and tools that want every pixel).
    static Letterbox Fill(int windowWidth, int windowHeight);
    Vector2 WindowToCanvas(float windowX, float windowY) const;
    bool ContainsWindowPoint(float windowX, float windowY) const;
    // The viewport's y in GL's bottom-left convention.
    int glY() const { return windowHeight - y - height; }
};

} // namespace engine
