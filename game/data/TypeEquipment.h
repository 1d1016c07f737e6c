#pragma once

#include <cstdint>
#include <string_view>

// The two kinds of shop item. Their names are part of saved preference keys.
enum class TypeEquipment : int32_t {
    WEAPON = 0,
    BULLET = 1,
};

constexpr std::string_view TypeEquipmentName(TypeEquipment type) {
    return type == TypeEquipment::WEAPON ? "WEAPON" : type == TypeEquipment::BULLET ? "BULLET" : "";
}
