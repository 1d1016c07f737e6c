#pragma once

#include <vector>

#include "tools/content_gen/ContentGenerator.h"

// Writes the hostage templates (prefabs/hostages/*) and their materials (materials/hostages/*):
// plush people on the soft-toy rig with a ragdoll, an agent, a trigger volume on the hostage
// layer and an emoji bubble.
class HostagePrefabs {
public:
    static constexpr int kHostageLayer = 9;
    static constexpr const char* kRenderer = "Model/Hips/Spine/Body";
    static constexpr const char* kEmojiFx = "EmojiFx";

    static void Write(std::vector<GeneratedFile>& files);
};
