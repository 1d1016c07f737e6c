#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

// The in-game replay button: it reacts as soon as a touch goes down on it.
class ReplayButton : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    static void Describe(engine::Fields<ReplayButton>& f);

    void OnPointerDown(engine::PointerEventData& data) override;
    void ClickReplay();
};
