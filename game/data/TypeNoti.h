#pragma once

#include <cstdint>

// Which reminder a notification text belongs to.
enum class TypeNoti : int32_t {
    None = 0,
    Spin = 1,
    Open_App = 2,
};
