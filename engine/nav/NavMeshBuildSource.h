#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshSourceShape { Box = 0, Quad = 1 };

// One piece of static level geometry in world space. A quad lies in its local XZ plane
// (halfExtents.y is ignored). Walkable pieces give floor where their faces point up;
// obstacles only block.
struct NavMeshBuildSource {
    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    Vector3 center{0, 0, 0};
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    Quaternion rotation = Quaternion::identity();
    bool walkable = true;
};

} // namespace engine
