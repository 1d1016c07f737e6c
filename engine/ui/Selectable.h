#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

// Tints of a selectable's target graphic per state (multiplied by colorMultiplier).
struct ColorBlock {
    static void Describe(engine::Fields<ColorBlock>& f);
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Base of the interactive controls: the interactable flag, groups above it, and the state
// that picks the tint.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        f.Field("interactable", &Selectable::interactable_);
        f.Field("colors", &Selectable::colors);
        f.Field("targetGraphic", &Selectable::targetGraphic);
    }

    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Its own flag and every CanvasGroup above it.
    bool IsInteractable() const;
    // Active in the hierarchy and enabled.
    bool IsActive() const { return isActiveAndEnabled(); }

    // Set by the focus navigation while the control is selected and the focus is shown: it
    // reads as highlighted and the renderer draws the focus marker around it.
    bool hasFocus() const { return focused_; }
    void SetFocused(bool value) { focused_ = value; }

    SelectionState currentState() const;
    // The tint the renderer multiplies into the target graphic (instant, no fade yet).
    Color currentTint() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool isPointerDown_ = false;
    bool isPointerInside_ = false;
    bool focused_ = false;
};

} // namespace engine
