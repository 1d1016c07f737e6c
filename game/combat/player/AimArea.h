#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

class PlayerController;

// The full-screen aim area's touch target: it hands the primary pointer's press, drag and
// release to the player controller while that controller runs. The area takes touches only
// while its image is a raycast target, which the game states switch.
class AimArea : public engine::Behaviour,
                public engine::IPointerDownHandler,
                public engine::IDragHandler,
                public engine::IPointerUpHandler {
public:
    static void Describe(engine::Fields<AimArea>& f);

    engine::Ref<PlayerController> player;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    PlayerController* Live() const;
};
