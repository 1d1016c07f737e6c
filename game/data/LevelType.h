#pragma once

#include <cstdint>
#include <string>

enum class LevelType : int32_t {
    Bonus = 0,
    Tutorial = 1,
    NormalLevel = 2,
};

// Member name, or the number for a value outside the enumeration (as diagnostics print it).
inline std::string ToString(LevelType type) {
    switch (type) {
    case LevelType::Bonus:
        return "Bonus";
    case LevelType::Tutorial:
        return "Tutorial";
    case LevelType::NormalLevel:
        return "NormalLevel";
    }
    return std::to_string(static_cast<int32_t>(type));
}
