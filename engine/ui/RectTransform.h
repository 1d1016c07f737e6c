#pragma once

#include "engine/content/FieldsFwd.h"

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;

// 2D layout of a UI object, kept beside its Transform (which still owns the hierarchy and so
// the sibling order). Positions are canvas pixels, origin bottom-left, y up. Rotation and
// scale of the Transform do not take part in the layout.
class RectTransform : public Component {
public:
    static void Describe(engine::Fields<RectTransform>& f);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Pivot relative to the anchor reference point (the point between the anchors picked by
    // the pivot).
    Vector2 anchoredPosition{0.0f, 0.0f};
    // Size minus the size the anchors span.
    Vector2 sizeDelta{100.0f, 100.0f};

    // The rectangle in local space: the pivot is the origin.
    Rect rect() const;
    // The rectangle in canvas pixels.
    Rect worldRect() const;
    // Bottom-left, top-left, top-right, bottom-right in canvas pixels (z = 0).
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // The pivot in canvas pixels.
    Vector2 worldPivot() const;

    // Sets the size along the current anchors (sizeDelta absorbs the anchor span).
    void SetSizeWithCurrentAnchors(const Vector2& size);

    void SetAsLastSibling();
    void SetAsFirstSibling();
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;

    // The layout parent: the RectTransform of the parent object (null at a root).
    RectTransform* parentRect() const;
    // The root canvas this object lays out in (null when it is not under one).
    Canvas* rootCanvas() const;

    // How many times this rect was actually recomputed (its inputs or an ancestor's changed).
    int recomputeCount() const { return recomputeCount_; }

    // The RectTransform of an object, added when missing.
    static RectTransform& Of(GameObject& object);

private:
    void Resolve() const;
    // A canvas with no layout parent covers the screen whatever its own fields say.
    bool IsRootCanvas() const;
    Vector2 LayoutPivot() const;

    // Inputs of the last resolution; the cache is valid while they are unchanged.
    struct Inputs {
        Rect parent;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    mutable Inputs cachedInputs_{};
    mutable Rect cachedWorld_{};
    mutable bool cacheValid_ = false;
    mutable int recomputeCount_ = 0;
};

} // namespace engine
