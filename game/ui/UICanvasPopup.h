/*
 * Adds an optional background button to UICanvas and routes its tap through the virtual OnClickBG,
 * so a derived popup can change what the tap does.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UICanvas.h"

// A popup: a tap on its background button closes it.
class UICanvasPopup : public UICanvas {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        UICanvas::Describe(f);
        f.Field("btnBG", &UICanvasPopup::btnBG);
    }

    engine::Ref<engine::Button> btnBG;

    void Awake() override {
        if (!btnBG)
            return;
        // The listener holds a Ref, so a tap after the popup is destroyed does nothing.
        engine::Ref<UICanvasPopup> self(this);
        btnBG->onClick.AddListener([self] {
            if (self)
                self->OnClickBG();
        });
    }
    virtual void OnClickBG() { Show(false, true); }
};
