/*
 * Turns a source component's local box or quad into the world-space piece that the bake takes.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"

namespace engine {

void NavMeshSource::Describe(Fields<NavMeshSource>& f) {
    f.Enum("shape", &NavMeshSource::shape, {{"Box", 0}, {"Quad", 1}});
    f.Field("center", &NavMeshSource::center);
    f.Field("size", &NavMeshSource::size);
    f.Field("walkable", &NavMeshSource::walkable);
}

NavMeshBuildSource NavMeshSource::ToBuildSource() const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    NavMeshBuildSource s;
    s.shape = shape;
    s.center = t.TransformPoint(center);
    // Size is a full width and the bake takes half: 2 at scale 3 gives 3. A mirrored scale of -3
    // gives -3, so the signs are dropped below, as an extent is a length.
    s.halfExtents = Vector3(size.x * scale.x, size.y * scale.y, size.z * scale.z) * 0.5f;
    if (s.halfExtents.x < 0)
        s.halfExtents.x = -s.halfExtents.x;
    if (s.halfExtents.y < 0)
        s.halfExtents.y = -s.halfExtents.y;
    if (s.halfExtents.z < 0)
        s.halfExtents.z = -s.halfExtents.z;
    s.rotation = t.rotation();
    s.walkable = walkable;
    return s;
}

} // namespace engine
