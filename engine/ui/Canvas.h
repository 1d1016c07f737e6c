#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Matrix4x4.h"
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
// A world-space canvas is as big as its RectTransform's sizeDelta, centred on its pivot at the
// object's origin; the object's transform places it in the scene (scale 0.01 makes 100 canvas
// pixels one metre). Its scaler fields and anchored position take no part.
class Canvas : public Behaviour {
public:
    static void Describe(engine::Fields<Canvas>& f);
    void OnEnable() override;
    void OnDisable() override;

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

    bool worldSpace() const { return renderMode == RenderMode::WorldSpace; }

    // Screen pixels per canvas pixel (1 in world space).
    float scaleFactor() const;
    // Canvas size in canvas pixels.
    Vector2 size() const;
    // The canvas rectangle: overlay origin bottom-left; world space around the pivot, in the
    // object's local units.
    Rect pixelRect() const;
    // Canvas pixels (z = 0) to world space: the object's transform.
    Matrix4x4 canvasToWorldMatrix() const;
    Vector2 ScreenToCanvasPoint(const Vector2& screenPoint) const { return screenPoint / scaleFactor(); }
    Vector2 CanvasToScreenPoint(const Vector2& canvasPoint) const { return canvasPoint * scaleFactor(); }

    // Appends the enabled root overlay canvases of active objects in every scene of `scenes`, in scene
    // and hierarchy order, each told `screenSize`. A nested canvas belongs to the one above it.
    // The root world-space canvases go to `world` when it is given. `scenes` is the running
    // engine's.
    static void CollectRootCanvases(SceneManager& scenes, const Vector2& screenSize,
                                    std::vector<Canvas*>& out, std::vector<Canvas*>* world = nullptr);

private:
    Vector2 screenSize_{1080.0f, 1920.0f};
};

} // namespace engine
