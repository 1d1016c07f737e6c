#pragma once

#include <vector>

#include "tools/content_gen/ContentGenerator.h"

// Writes the shop screen's sprites (sprites/shop/*): the top tabs' selected and unselected looks,
// the page dots, the lock badge and the equipped tick.
class ShopScreenSprites {
public:
    static void Write(std::vector<GeneratedFile>& files);
};
