#pragma once

#include <string>
#include <vector>

#include "tools/content_gen/ContentGenerator.h"

// The look of the levels: primitive mesh files, the tiling textures, every material the level
// scenes and the skyboxes use, and the small prefabs the levels repeat. Soft, saturated toy colours; bricks
// and grounds carry a light texture that the material's colour tints.
class LevelPalette {
public:
    // Appends the mesh, texture and material files.
    static void Write(std::vector<GeneratedFile>& files);

    // Content ids.
    static std::string Mesh(const std::string& primitive) { return "meshes/" + primitive; }
    static std::string Material(const std::string& name) { return "materials/" + name; }
    // Windows, doors, lamps and bats: placed by every level as prefab instances (the breakable
    // pumpkin and the prop spawners share the folder).
    static std::string Prefab(const std::string& name) { return "prefabs/props/" + name; }
    // Sky materials by SkyboxTopic order: CrowdCity, Beach, Bonus, Halloween.
    static std::vector<std::string> Skies();
    // The brick colours buildings draw from.
    static const std::vector<std::string>& BrickColours();
    static const std::vector<std::string>& RoofColours();
    static const std::vector<std::string>& ToyColours();
};
