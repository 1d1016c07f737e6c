#pragma once

#include <string>
#include <vector>

#include "tools/content_gen/ContentGenerator.h"

// What monsters throw and drop, and what is left of them: thrown toys and the flying monster's
// bomb with their bursts, the coins a monster pays out with their floating amounts, and the
// shattered armour plates. Each is a small prefab of primitives with its own materials.
class ThrownPrefabs {
public:
    // Appends the prefabs and their materials.
    static void Write(std::vector<GeneratedFile>& files);

    // The thrown toys, by prefab id (the bomb is not among them: only flying monsters drop it).
    static const std::vector<std::string>& ThrownIds();
};
