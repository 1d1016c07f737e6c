#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/destruction/BrokenObject.h"

// On a breakable piece of an armoured monster: the plate that breaks when the piece flies off.
class BodyPart : public engine::Behaviour {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        f.Field("brokenObject", &BodyPart::brokenObject);
    }

    // Breaks the plate, if the piece has one.
    void ActiveBreakingArmor();

    engine::Ref<BrokenObject> brokenObject;
};
