#pragma once

#include <string>
#include <vector>

#include "tools/content_gen/ContentGenerator.h"

// The props that stand between the buildings: the breakable pumpkin, small street and beach
// props, and the spawners that place one of them when a level starts. Props face -z, towards
// the camera, since a spawner places its copy unrotated.
class BuildingProps {
public:
    // Appends the prop prefabs and their materials.
    static void Write(std::vector<GeneratedFile>& files);

    // Spawner template id for a theme (SkyboxTopic name), "prefabs/props/<Name>Spawner".
    static std::string SpawnerFor(const std::string& topic);
};
