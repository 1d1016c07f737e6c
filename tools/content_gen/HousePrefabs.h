#pragma once

#include <vector>

#include "tools/content_gen/ContentGenerator.h"

// The player's room: floor, walls, the six furnishings with a look per level, and the room's
// two cameras, as one prefab the game scene places under its house object.
class HousePrefabs {
public:
    static void Write(std::vector<GeneratedFile>& files);
};
