#pragma once

#include "engine/core/Component.h"

namespace engine {

template <class T> class Fields;

// Marks a scene whose walkable geometry is completed while it sets up (a level that places
// generated buildings in its Start). Such a scene has no stored mesh: the navigation system
// bakes it at the end of its first frame, once every Start and Update of that frame has run.
class NavMeshRuntimeBake : public Component {
public:
    static void Describe(Fields<NavMeshRuntimeBake>&) {}
};

} // namespace engine
