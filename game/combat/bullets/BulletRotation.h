#pragma once

#include "engine/core/Behaviour.h"

// Spins a bullet model about its own up axis.
class BulletRotation : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = -10000;
    void Update() override;
};
