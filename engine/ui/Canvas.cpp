/*
 * Works out how large a canvas is in its own pixels and how those map to the screen or the 3D
 * scene. For overlay canvases size() divides the screen size by scaleFactor() and pixelRect()
 * builds on that; world-space ones take their extent from the RectTransform and their placement
 * from the object's transform. Overlay results match the window once SetScreenSize has passed its
 * size on. Enabled canvases register with the engine's UiRegistry, which does the search for root
 * canvases.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

void Canvas::Describe(Fields<Canvas>& f) {
    f.Enum("renderMode", &Canvas::renderMode,
           {{"ScreenSpaceOverlay", static_cast<int>(RenderMode::ScreenSpaceOverlay)},
            {"WorldSpace", static_cast<int>(RenderMode::WorldSpace)}});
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
    if (worldSpace())
        return 1.0f;
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return positive(constantScaleFactor) ? constantScaleFactor : 1.0f;
    if (!positive(referenceResolution.x) || !positive(referenceResolution.y) || !positive(screenSize_.x) ||
        !positive(screenSize_.y))
        return 1.0f;
    const float match = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
    const float logWidth = std::log2(screenSize_.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize_.y / referenceResolution.y);
    // Blending logarithms keeps a doubled axis and a halved one in balance: a 2160 x 960 screen on
    // a 1080 x 1920 reference gives logs 1 and -1, so match 0.5 yields 2^0 = 1, where averaging 2
    // and 0.5 would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::size() const {
    if (worldSpace()) {
        const RectTransform* rt = GetComponent<RectTransform>();
        const Vector2 s = rt ? rt->sizeDelta : Vector2::zero();
        // Broken content collapses the canvas rather than poisoning every rect below it.
        auto valid = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
        return {valid(s.x), valid(s.y)};
    }
    return screenSize_ / scaleFactor();
}

Rect Canvas::pixelRect() const {
    const Vector2 s = size();
    if (!worldSpace())
        return {Vector2::zero(), s};
    const RectTransform* rt = GetComponent<RectTransform>();
    Vector2 pivot = rt ? rt->pivot : Vector2(0.5f, 0.5f);
    if (!pivot.IsFinite())
        pivot = Vector2(0.5f, 0.5f);
    // Puts the pivot on the local origin: a 200 x 100 canvas with pivot (0.5, 0.5) starts at
    // (-100, -50).
    return {-(pivot * s), s};
}

Matrix4x4 Canvas::canvasToWorldMatrix() const {
    return transform().localToWorldMatrix();
}

void Canvas::OnEnable() {
    UiRegistry::Of(Engine::Current()).canvases.Add(this);
}

void Canvas::OnDisable() {
    UiRegistry::Of(Engine::Current()).canvases.Remove(this);
}

void Canvas::CollectRootCanvases(SceneManager& scenes, const Vector2& screenSize, std::vector<Canvas*>& out,
                                 std::vector<Canvas*>* world) {
    Engine* engine = Engine::CurrentOrNull();
    // With no engine, or a scene manager that is not the current engine's, the output vectors stay
    // as they were.
    if (engine && &engine->scenes() == &scenes)
        UiRegistry::Of(*engine).CollectRootCanvases(scenes, screenSize, out, world);
}

} // namespace engine
