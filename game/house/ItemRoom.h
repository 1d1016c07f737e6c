#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

// A furnishing of the room whose look follows its level (0: the starting look).
class ItemRoom : public engine::Behaviour {
public:
    virtual int32_t GetMaxLevel() const = 0;
    virtual void SetLevel(int32_t level) = 0;
};
