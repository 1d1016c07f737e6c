/*
 * Computes a UI object's rectangle in canvas pixels, on demand, from its anchors, pivot, position
 * and size. The geometry queries go through worldRect and so through Resolve, which first asks the
 * layout parent for its own worldRect; a query therefore climbs to the root and resolves back
 * down. Nothing has to announce a change, because Resolve compares the current inputs with those
 * of the last computation and reuses the stored rectangle when they match. The cache is mutable,
 * so even a const query may write to the object.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Describe(Fields<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin);
    f.Field("anchorMax", &RectTransform::anchorMax);
    f.Field("pivot", &RectTransform::pivot);
    f.Field("anchoredPosition", &RectTransform::anchoredPosition);
    f.Field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>())
        return *rt;
    return *object.AddComponent<RectTransform>();
}

// Looks exactly one level up. A plain Transform between two RectTransforms ends the layout chain,
// and the lower one then resolves as a root.
RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Keeps overwriting the result while climbing, so the topmost canvas wins over nested ones. The
// Canvas test comes before the break, so a canvas on the first object without a RectTransform
// still counts.
Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>())
            found = c;
        if (!t->gameObject().GetComponent<RectTransform>())
            break;
    }
    return found;
}

// A nested canvas has a layout parent, so it fails this test and follows its own anchors like any
// other rect.
bool RectTransform::IsRootCanvas() const {
    return !parentRect() && GetComponent<Canvas>();
}

void RectTransform::Resolve() const {
    Inputs in;
    if (RectTransform* parent = parentRect()) {
        in.parent = parent->worldRect();
    } else if (Canvas* canvas = GetComponent<Canvas>()) {
        // A root canvas's rect is the canvas's: the whole screen for an overlay whatever its own
        // fields say, its size around its pivot in world space.
        const Rect r = canvas->pixelRect();
        cachedWorld_ = r;
        // This path records no inputs. Were the cache left valid, an object that later gains a
        // layout parent could match its old inputs and go on returning the canvas rectangle.
        cacheValid_ = false;
        return;
    } else {
        in.parent = Rect{};
    }
    in.anchorMin = anchorMin;
    in.anchorMax = anchorMax;
    in.pivot = pivot;
    in.anchoredPosition = anchoredPosition;
    in.sizeDelta = sizeDelta;
    // Exact comparison on purpose: Vector2's == is approximate.
    auto same = [](const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; };
    // The parent's rectangle is part of the key, which is how a moved or resized ancestor reaches
    // this object. A NaN field never equals itself, so such a rect is recomputed on each query.
    if (cacheValid_ && cachedInputs_.parent == in.parent && same(cachedInputs_.anchorMin, in.anchorMin) &&
        same(cachedInputs_.anchorMax, in.anchorMax) && same(cachedInputs_.pivot, in.pivot) &&
        same(cachedInputs_.anchoredPosition, in.anchoredPosition) &&
        same(cachedInputs_.sizeDelta, in.sizeDelta))
        return;
    const Vector2 parentMin = in.parent.min();
    const Vector2 parentSize = in.parent.size();
    // For a parent 1080 wide at x 0, anchors 0 to 1, pivot 0.5, position 0 and sizeDelta -40: lo
    // is 0, hi is 1080, size is 1040, the reference and pivot lie at 540, and the left edge is 540
    // - 520 = 20, a margin of 20 on both sides.
    const Vector2 lo = parentMin + in.anchorMin * parentSize;
    const Vector2 hi = parentMin + in.anchorMax * parentSize;
    const Vector2 size = (hi - lo) + in.sizeDelta;
    const Vector2 reference = lo + (hi - lo) * in.pivot;
    const Vector2 pivotPos = reference + in.anchoredPosition;
    cachedWorld_ = Rect(pivotPos - in.pivot * size, size);
    cachedInputs_ = in;
    cacheValid_ = true;
    ++recomputeCount_;
}

Rect RectTransform::worldRect() const {
    Resolve();
    return cachedWorld_;
}

Vector2 RectTransform::LayoutPivot() const {
    // An overlay canvas is centred on the screen; a world-space one keeps its own pivot.
    if (IsRootCanvas() && !GetComponent<Canvas>()->worldSpace())
        return {0.5f, 0.5f};
    return pivot;
}

Rect RectTransform::rect() const {
    const Rect w = worldRect();
    const Vector2 p = LayoutPivot();
    // With pivot (0.5, 0) and size 200 by 100, the local rectangle starts at (-100, 0).
    return Rect(-(p * w.size()), w.size());
}

// Worked back from the resolved rectangle rather than from the fields, so it also holds for a root
// canvas, whose fields do not decide its rectangle.
Vector2 RectTransform::worldPivot() const {
    const Rect w = worldRect();
    return w.min() + LayoutPivot() * w.size();
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    const Rect w = worldRect();
    corners[0] = Vector3(w.xMin(), w.yMin(), 0.0f);
    corners[1] = Vector3(w.xMin(), w.yMax(), 0.0f);
    corners[2] = Vector3(w.xMax(), w.yMax(), 0.0f);
    corners[3] = Vector3(w.xMax(), w.yMin(), 0.0f);
}

// Inverts the size step of Resolve. With a parent 1000 wide, anchors 0.2 to 0.7 and a wanted width
// of 300, sizeDelta.x becomes 300 - 500 = -200. The pivot point stays put and the box grows around
// it. If the anchors are apart, a later resize of the parent changes the size again.
void RectTransform::SetSizeWithCurrentAnchors(const Vector2& size) {
    Vector2 parentSize = Vector2::zero();
    if (RectTransform* parent = parentRect())
        parentSize = parent->worldRect().size();
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

void RectTransform::SetAsLastSibling() {
    transform().SetAsLastSibling();
}
void RectTransform::SetAsFirstSibling() {
    transform().SetAsFirstSibling();
}
void RectTransform::SetSiblingIndex(int index) {
    transform().SetSiblingIndex(index);
}
int RectTransform::GetSiblingIndex() const {
    return transform().GetSiblingIndex();
}

} // namespace engine
