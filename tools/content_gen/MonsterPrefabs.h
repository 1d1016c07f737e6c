#pragma once

#include <string>
#include <vector>

#include "tools/content_gen/ContentGenerator.h"

// The fourteen monster templates: soft toys on the shared rig with a ragdoll puppet, breakable
// pieces per limb, a world-space health bar and each kind's own dressing; their materials
// (x-ray looks, death looks) and the Titan's colour textures.
class MonsterPrefabs {
public:
    static std::string Prefab(const std::string& cls) { return "prefabs/monsters/" + cls; }

    static void Write(std::vector<GeneratedFile>& files);
};
