#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

// One brick of a broken building: kinematic in place until its section breaks.
class Brick : public engine::Behaviour {
public:
    // Taken when the scene starts (or when its section breaks), never authored.
    engine::Ref<engine::Rigidbody> BrickRigid;
};
