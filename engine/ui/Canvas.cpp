#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/content/Fields.h"

namespace engine {

void Canvas::Describe(Fields<Canvas>& f) {
    f.Field("sortingOrder", &Canvas::sortingOrder);
    f.Enum("uiScaleMode", &Canvas::uiScaleMode,
           {{"ConstantPixelSize", static_cast<int>(CanvasScaleMode::ConstantPixelSize)},
            {"ScaleWithScreenSize", static_cast<int>(CanvasScaleMode::ScaleWithScreenSize)}});
    f.Field("referenceResolution", &Canvas::referenceResolution);
    f.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    f.Field("scaleFactor", &Canvas::constantScaleFactor);
    f.Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

float Canvas::scaleFactor() const {
    // Degenerate content or a minimised window must not give a zero or NaN scale.
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return positive(constantScaleFactor) ? constantScaleFactor : 1.0f;
    if (!positive(referenceResolution.x) || !positive(referenceResolution.y) || !positive(screenSize_.x) ||
        !positive(screenSize_.y))
        return 1.0f;
    const float match = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
    const float logWidth = std::log2(screenSize_.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize_.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::size() const {
    return screenSize_ / scaleFactor();
}

} // namespace engine
