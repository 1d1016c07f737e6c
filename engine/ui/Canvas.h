#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

class SceneManager;
class Transform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// Overlay canvases cover the screen; world-space ones are placed in the 3D scene by their
// transform (one canvas pixel is one unit before the transform's scale).
enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// A screen-space overlay canvas with its scaler: the screen is mapped onto canvas pixels,
// which for "scale with screen size" keep the reference resolution along the matched axis.
// Canvases draw and take raycasts by sortingOrder, higher in front.
class Canvas : public Behaviour {
public:
    static void Describe(engine::Fields<Canvas>& f);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the width, 1 the height, between blends them logarithmically.
    float matchWidthOrHeight = 0.0f;
    // Used by ConstantPixelSize.
    float constantScaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;

    // The window's size in pixels; until told, the canvas assumes the reference resolution.
    void SetScreenSize(const Vector2& screenSize) { screenSize_ = screenSize; }
    Vector2 screenSize() const { return screenSize_; }

    // Screen pixels per canvas pixel.
    float scaleFactor() const;
    // Canvas size in canvas pixels.
    Vector2 size() const;
    // The canvas rectangle: origin bottom-left.
    Rect pixelRect() const { return {Vector2::zero(), size()}; }
    Vector2 ScreenToCanvasPoint(const Vector2& screenPoint) const { return screenPoint / scaleFactor(); }
    Vector2 CanvasToScreenPoint(const Vector2& canvasPoint) const { return canvasPoint * scaleFactor(); }

    // Appends the enabled root overlay canvases of active objects in every scene of `scenes`, in scene
    // and hierarchy order, each told `screenSize`. A nested canvas belongs to the one above it.
    static void CollectRootCanvases(SceneManager& scenes, const Vector2& screenSize,
                                    std::vector<Canvas*>& out);

private:
    Vector2 screenSize_{1080.0f, 1920.0f};
};

} // namespace engine
