#pragma once

namespace engine {

// Recast parameters in world units; the defaults suit our 0.5 m wide, 2 m tall agents.
struct NavMeshBuildSettings {
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float regionMinSize = 8.0f;    // cells, squared below
    float regionMergeSize = 20.0f; // cells, squared below
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    int maxAgents = 128;
};

} // namespace engine
