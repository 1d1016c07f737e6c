#pragma once

#include <vector>

#include "tools/content_gen/ContentGenerator.h"

// Writes the pet templates (prefabs/pets/*) and their materials: small plush animals on the
// soft-toy rig, standing on all fours, with the pet controller and an agent.
class PetPrefabs {
public:
    static void Write(std::vector<GeneratedFile>& files);
};
