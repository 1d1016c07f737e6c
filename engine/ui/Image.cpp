/*
 * Maps an image's fields to content names, keeps the fill amount between 0 and 1, and can size the
 * rect to its sprite. SetNativeSize reaches the rect and the canvas through the Graphic base.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Describe(Fields<Image>& f) {
    Graphic::Describe(f);
    f.Field("sprite", &Image::sprite);
    // "type" names the component itself in content, so the image's own type goes by another name.
    f.Enum("imageType", &Image::type,
           {{"Simple", static_cast<int>(ImageType::Simple)},
            {"Sliced", static_cast<int>(ImageType::Sliced)},
            {"Tiled", static_cast<int>(ImageType::Tiled)},
            {"Filled", static_cast<int>(ImageType::Filled)}});
    f.Enum("fillMethod", &Image::fillMethod,
           {{"Horizontal", static_cast<int>(FillMethod::Horizontal)},
            {"Vertical", static_cast<int>(FillMethod::Vertical)},
            {"Radial90", static_cast<int>(FillMethod::Radial90)},
            {"Radial180", static_cast<int>(FillMethod::Radial180)},
            {"Radial360", static_cast<int>(FillMethod::Radial360)}});
    f.Field("fillOrigin", &Image::fillOrigin);
    f.Field("fillClockwise", &Image::fillClockwise);
    f.Field("fillAmount", &Image::fillAmount_);
    f.Field("preserveAspect", &Image::preserveAspect);
}

// Content and reflection write the raw field, so the clamp is applied on the way out too.
float Image::fillAmount() const {
    return std::isfinite(fillAmount_) ? Mathf::Clamp01(fillAmount_) : 1.0f;
}

void Image::SetFillAmount(float value) {
    // A non-finite value leaves the previous amount in place.
    if (std::isfinite(value))
        fillAmount_ = Mathf::Clamp01(value);
}

void Image::SetNativeSize() {
    const Sprite* s = sprite.get();
    RectTransform* rt = rectTransform();
    if (!s || !rt)
        return;
    // Stays at 100 when there is no canvas or its value is not positive, which also keeps the
    // divisor below from being zero.
    float referencePpu = 100.0f;
    if (Canvas* c = canvas(); c && c->referencePixelsPerUnit > 0.0f)
        referencePpu = c->referencePixelsPerUnit;
    const float ratio = s->pixelsPerUnit / referencePpu;
    // With both anchors at one point, sizeDelta is the whole size instead of an addition to the
    // anchored span.
    rt->anchorMax = rt->anchorMin;
    // A 128-pixel-wide sprite at 200 pixels per unit on a canvas with reference 100 has ratio 2
    // and becomes 64 wide.
    rt->sizeDelta = s->rect.size() / ratio;
}

} // namespace engine
