#pragma once

#include <cstdint>

#include "engine/content/EnumTable.h"

// What a destroy projectile flies at: a node it keeps following, or a fixed point.
enum class TargetType : int32_t { Destroy = 0, Bound = 1 };

template <> struct engine::EnumNames<TargetType> {
    static constexpr engine::EnumName<TargetType> entries[] = {{"Destroy", TargetType::Destroy},
                                                               {"Bound", TargetType::Bound}};
};
