#pragma once

#include <cstdint>

// The wallet's two currencies.
enum class TypeItem : int32_t {
    Coin = 0,
    Key = 1,
};
