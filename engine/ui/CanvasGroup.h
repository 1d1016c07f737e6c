#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

// Fades and gates a whole subtree. Alpha never affects input on its own.
class CanvasGroup : public Behaviour {
public:
    static void Describe(engine::Fields<CanvasGroup>& f);
    void OnEnable() override;
    void OnDisable() override;

    float alpha() const;
    void SetAlpha(float value);
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the walk up: groups above this one no longer apply.
    bool ignoreParentGroups = false;

    // The combined effect of every enabled group on the object and its ancestors.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);

private:
    float alpha_ = 1.0f;
};

} // namespace engine
