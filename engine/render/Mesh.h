#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// Triangle mesh in object space. Generated meshes fill the arrays and call MarkChanged so
// the backend uploads them again. Front faces wind clockwise seen from outside.
class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;

    // Validates array sizes and index range; false (with a reason) leaves the mesh undrawn.
    bool IsValid(std::string* error = nullptr) const;
    void MarkChanged() { ++version_; }
    unsigned version() const { return version_; }
    void RecalculateNormals();
    // Object-space box of the vertices; kept until the next MarkChanged.
    Bounds bounds() const;

    // Coarser copies for small on-screen sizes, finest first, each good up to `maxPixelRadius`
    // (its outline then strays under a pixel from this mesh's). The round primitives fill
    // them; the renderer asks LodFor with the projected radius. Ignored once the mesh changes.
    struct Lod {
        std::shared_ptr<Mesh> mesh;
        float maxPixelRadius;
    };
    std::vector<Lod> lods;
    const Mesh& LodFor(float pixelRadius) const;

    // Sizes follow the engine's primitives: unit cube, sphere of radius 0.5, capsule and
    // cylinder 2 high with radius 0.5, plane 10x10 on XZ, quad 1x1 on XY facing -Z.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    static std::shared_ptr<Mesh> CreateBox(const Vector3& size);
    static std::shared_ptr<Mesh> CreateSphere(float radius, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> CreateCapsule(float radius, float height, int segments = 24, int rings = 8);
    static std::shared_ptr<Mesh> CreateCylinder(float radius, float height, int segments = 24);
    static std::shared_ptr<Mesh> CreatePlane(float width, float depth, int divisions = 10);
    static std::shared_ptr<Mesh> CreateQuad(float width, float height);

    // Backend-owned upload of this mesh (buffers); dropped with the mesh.
    mutable std::shared_ptr<void> gpuData;

private:
    unsigned version_ = 1;
    unsigned lodVersion_ = 1; // the version the generator built `lods` for
    mutable unsigned boundsVersion_ = 0;
    mutable Bounds bounds_;
};

} // namespace engine
