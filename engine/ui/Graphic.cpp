/*
 * Keeps an enabled graphic in the engine's UI registry, and works out its rect, canvas, drawn
 * colour and hit test from the object's other components at each call, with nothing cached here.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

void Graphic::OnEnable() {
    UiRegistry::Of(Engine::Current()).graphics.Add(this);
}

void Graphic::OnDisable() {
    UiRegistry::Of(Engine::Current()).graphics.Remove(this);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rootCanvas() : nullptr;
}

Color Graphic::drawColor() const {
    Color c = color;
    c.a *= CanvasGroup::EffectOn(gameObject()).alpha;
    return c;
}

bool Graphic::Raycast(const Vector2& canvasPoint) const {
    RectTransform* rt = rectTransform();
    // Without a RectTransform the graphic has no area, so every point misses.
    return rt && rt->worldRect().Contains(canvasPoint);
}

} // namespace engine
