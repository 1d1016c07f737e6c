#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
}

// The intact block of a building: a monster falling into it swaps it for the broken version,
// whose bricks then react to the monster's parts by themselves.
class Apartment : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
