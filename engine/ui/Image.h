#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite drawn into its rect, optionally cut by the fill.
class Image : public Graphic {
public:
    static void Describe(engine::Fields<Image>& f);

    AssetRef<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Edge or corner the fill grows from, numbered per method as the engine does (Horizontal:
    // 0 left, 1 right; Vertical: 0 bottom, 1 top; radial: 0 bottom, 1 left/right, 2 top, ...).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Only drawn when type is Filled; the hit test still uses the whole rect.
    float fillAmount() const;
    void SetFillAmount(float value);

    // Collapses the anchors and sizes the rect to the sprite's pixels (scaled by the ratio of
    // the canvas's reference pixels per unit to the sprite's). Nothing happens without a sprite.
    void SetNativeSize();

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
