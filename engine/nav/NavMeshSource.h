#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuildSource.h"

namespace engine {

template <class T> class Fields;

// Marks an object's box or quad (in its local space) as static level geometry for the bake.
class NavMeshSource : public Component {
public:
    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1}; // a quad uses x and z
    bool walkable = true;

    static void Describe(Fields<NavMeshSource>& f);

    // The world-space description under the object's current pose and scale.
    NavMeshBuildSource ToBuildSource() const;
};

} // namespace engine
