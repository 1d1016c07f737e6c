#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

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

namespace {
void CollectBelow(Transform& t, const Vector2& screenSize, std::vector<Canvas*>& out) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy())
        return;
    if (auto* canvas = go.GetComponent<Canvas>()) {
        // World-space canvases neither cover the screen nor take touches.
        if (canvas->enabled() && canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
            canvas->SetScreenSize(screenSize);
            out.push_back(canvas);
        }
        return;
    }
    for (int i = 0; i < t.childCount(); ++i)
        CollectBelow(*t.GetChild(i), screenSize, out);
}
} // namespace

void Canvas::CollectRootCanvases(SceneManager& scenes, const Vector2& screenSize, std::vector<Canvas*>& out) {
    scenes.ForEachScene([&](Scene& scene) {
        for (GameObject* root : scene.GetRootGameObjects())
            CollectBelow(root->transform(), screenSize, out);
    });
}

} // namespace engine
