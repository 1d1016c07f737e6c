#pragma once

#include "engine/core/Behaviour.h"

// A hostage. Behaviour joins with the hostages; the level manager revives them.
class BaseHostage : public engine::Behaviour {
public:
    void Revive() { ++reviveCalls; }
    int reviveCalls = 0;
};
