#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class Collider;
}

// One brick of a broken building: kinematic in place until its section breaks. Whatever enters
// its volume hides the building's intact block; a monster's body part knocks it away, a
// brick breaker removes it.
class Brick : public engine::Behaviour {
public:
    static constexpr int kBodyPartLayer = 14;
    static constexpr int kBrickBreakerLayer = 12;

    // Taken when the scene starts (or when its section breaks), never authored.
    engine::Ref<engine::Rigidbody> BrickRigid;

    void Start() override { TakeBody(); }
    void OnTriggerEnter(engine::Collider& other) override;

    // BrickRigid, taken from the brick's object when not yet set; null when it has no body.
    engine::Rigidbody* TakeBody();

private:
    void HideIntactBlock();
    void KnockAway();
};
