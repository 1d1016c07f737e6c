#pragma once

#include "engine/content/FieldsFwd.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;

// Anything drawn on a canvas. The renderer reads colour, material and the rect; the event
// system asks it whether a point hits.
class Graphic : public Behaviour {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        f.Field("color", &Graphic::color);
        f.Field("raycastTarget", &Graphic::raycastTarget);
        f.Field("material", &Graphic::material);
    }

    // Linear RGBA tint; alpha 0 hides the graphic but it still takes raycasts.
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Shader/material name; empty means the default UI material.
    std::string material;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Colour with every CanvasGroup alpha above multiplied in: what gets drawn.
    Color drawColor() const;
    // The hit test in canvas pixels: the whole rect, never the pixels or the fill.
    virtual bool Raycast(const Vector2& canvasPoint) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
