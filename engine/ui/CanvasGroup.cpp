/*
 * Combines the fade and input gates of the groups above a UI object. EffectOn walks from the
 * object towards the root and merges each enabled group it meets, reading alpha through the
 * clamping getter.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    f.Field("alpha", &CanvasGroup::alpha_);
    f.Field("interactable", &CanvasGroup::interactable);
    f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    f.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::OnEnable() {
    UiRegistry::Of(Engine::Current()).groups.Add(this);
}

void CanvasGroup::OnDisable() {
    UiRegistry::Of(Engine::Current()).groups.Remove(this);
}

// Content and reflection write the raw field, so the clamp is applied on the way out too.
float CanvasGroup::alpha() const {
    // A non-finite stored value reads as opaque, while SetAlpha answers one by keeping the old
    // value.
    return std::isfinite(alpha_) ? Mathf::Clamp01(alpha_) : 1.0f;
}

void CanvasGroup::SetAlpha(float value) {
    alpha_ = std::isfinite(value) ? Mathf::Clamp01(value) : alpha_;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect e;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (Component* c : t->gameObject().components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c);
            if (!g || !g->enabled())
                continue;
            // Alphas multiply, so 0.5 inside 0.5 shows at 0.25; the two flags hold only if each
            // group allows them.
            e.alpha *= g->alpha();
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            // Takes effect after the loop, so other groups on this same object still count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return e;
}

} // namespace engine
