/*
 * Builds the primitive meshes and answers questions about a mesh: whether it is valid, its bounds,
 * and which level of detail suits a size on screen. Generators fill positions, normals, uvs and
 * indices first, then let the normals settle the winding; round shapes also append coarser
 * versions of themselves. The version counter ties the queries to the data: bounds are cached
 * against it, and the coarser meshes are used only while it has not moved. Code that edits the
 * arrays therefore has to call MarkChanged afterwards.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Turns each triangle so its face normal agrees with its vertices' normals, which is what
// the clockwise front-face rule needs; generators then only have to get the normals right.
void OrientTriangles(Mesh& m) {
    // Writing the test as i + 2 < size avoids the unsigned wrap that size - 2 would give for an
    // empty list. Indices are not checked here, so generators must have filled vertices and
    // normals to equal length first.
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const Vector3& a = m.vertices[m.triangles[i]];
        const Vector3& b = m.vertices[m.triangles[i + 1]];
        const Vector3& c = m.vertices[m.triangles[i + 2]];
        const Vector3 n =
            m.normals[m.triangles[i]] + m.normals[m.triangles[i + 1]] + m.normals[m.triangles[i + 2]];
        // For the quad, b - a = (1, 0, 0) and c - a = (1, 1, 0) give a cross product of (0, 0, 1);
        // against normals facing -Z the dot is negative, so the last two indices swap. Triangles
        // without area give 0 and stay as they are.
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), n) < 0.0f)
            std::swap(m.triangles[i + 1], m.triangles[i + 2]);
    }
}

// Here `u` and `v` are half extents from the centre, so the face measures twice their length. Each
// call adds four vertices of its own, which lets the faces of a box meet at an edge with different
// normals; `base` shifts the indices past the faces already added.
void AddFace(Mesh& m, const Vector3& center, const Vector3& u, const Vector3& v, const Vector3& normal) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    const Vector3 corners[4] = {center - u - v, center + u - v, center + u + v, center - u + v};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.normals.push_back(normal);
        m.uv.push_back(uvs[i]);
    }
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Latitude-longitude sphere; with `stretch` > 0 the upper half moves up and the lower half
// down by it, which makes a capsule (the equator ring is doubled so the halves separate).
std::shared_ptr<Mesh> LatLong(float radius, float stretch, int segments, int rings, const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    segments = std::max(segments, 3);
    // Rounding down to an even count puts a ring exactly on the equator, where the halves split: 5
    // becomes 4, and ring 2 of 4 lies at theta = pi / 2.
    rings = std::max(rings, 2) & ~1;
    const int half = rings / 2;
    for (int half_i = 0; half_i < 2; ++half_i) {
        const int r0 = half_i == 0 ? 0 : half;
        const int r1 = half_i == 0 ? half : rings;
        const float shift = half_i == 0 ? stretch : -stretch;
        const auto base = static_cast<uint32_t>(m->vertices.size());
        // Both halves include ring `half`, which is how the equator comes to be doubled.
        for (int r = r0; r <= r1; ++r) {
            const float theta = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
            // The column at s == segments repeats the position of column 0 with u = 1, so the
            // texture does not run backwards across the last strip. A ring thus holds segments + 1
            // vertices, the `stride` below.
            for (int s = 0; s <= segments; ++s) {
                const float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
                const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                                std::sin(theta) * std::sin(phi));
                m->normals.push_back(n);
                m->vertices.push_back(n * radius + Vector3(0, shift, 0));
                m->uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                                 1.0f - static_cast<float>(r) / static_cast<float>(rings)});
            }
        }
        const auto stride = static_cast<uint32_t>(segments + 1);
        for (int r = 0; r < r1 - r0; ++r)
            for (int s = 0; s < segments; ++s) {
                // The cell's corners are `a` and a + 1 on this ring, `b` and b + 1 on the next one
                // down. At the top pole the first triangle has no area, since the whole ring sits
                // on one point.
                const uint32_t a = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
                const uint32_t b = a + stride;
                m->triangles.insert(m->triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
            }
    }
    if (stretch > 0.0f) {
        // Join the two hemispheres with the cylinder wall.
        const auto stride = static_cast<uint32_t>(segments + 1);
        // The upper half stores rings 0 to `half`, so its last ring starts at half * stride and
        // the lower half follows directly. With 24 segments and 8 rings the stride is 25, `top` is
        // 100 and `bottom` is 125.
        const uint32_t top = static_cast<uint32_t>(half) * stride; // equator ring of the upper half
        const uint32_t bottom = top + stride;                      // first ring of the lower half
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
            m->triangles.insert(m->triangles.end(),
                                {top + s, bottom + s, top + s + 1, top + s + 1, bottom + s, bottom + s + 1});
    }
    OrientTriangles(*m);
    return m;
}

} // namespace

bool Mesh::IsValid(std::string* error) const {
    auto fail = [&](const char* why) {
        if (error)
            *error = "mesh '" + name + "': " + why;
        return false;
    };
    if (vertices.empty() || triangles.empty())
        return fail("no vertices or triangles");
    if (normals.size() != vertices.size())
        return fail("normals and vertices differ in count");
    // Texture coordinates are optional, so an empty array passes; a partly filled one does not.
    if (!uv.empty() && uv.size() != vertices.size())
        return fail("uv and vertices differ in count");
    if (triangles.size() % 3 != 0)
        return fail("triangle index count is not a multiple of 3");
    for (uint32_t index : triangles)
        if (index >= vertices.size())
            return fail("triangle index out of range");
    return true;
}

// The cross products are summed without normalizing, and their length is twice the triangle's
// area, so large triangles weigh more in a shared vertex's normal. The direction follows the
// winding, by the same cross product OrientTriangles uses. The closing MarkChanged also retires
// any levels of detail.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t ia = triangles[i], ib = triangles[i + 1], ic = triangles[i + 2];
        // MeshAsset::Load calls this before IsValid has checked the indices, so triangles pointing
        // outside the array have to be skipped here.
        if (ia >= vertices.size() || ib >= vertices.size() || ic >= vertices.size())
            continue;
        const Vector3 n = Vector3::Cross(vertices[ib] - vertices[ia], vertices[ic] - vertices[ia]);
        normals[ia] = normals[ia] + n;
        normals[ib] = normals[ib] + n;
        normals[ic] = normals[ic] + n;
    }
    for (auto& n : normals)
        n = n.normalized();
    MarkChanged();
}

// The cached version starts at 0 and the mesh's at 1, so the first call computes the box. Starting
// from the first vertex rather than zero keeps the box from stretching to the origin; a mesh
// without vertices gets a default Bounds.
Bounds Mesh::bounds() const {
    if (boundsVersion_ == version_)
        return bounds_;
    bounds_ = {};
    if (!vertices.empty()) {
        Vector3 lo = vertices[0], hi = vertices[0];
        for (const auto& v : vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        bounds_.SetMinMax(lo, hi);
    }
    boundsVersion_ = version_;
    return bounds_;
}

const Mesh& Mesh::LodFor(float pixelRadius) const {
    if (lodVersion_ != version_)
        return *this;
    const Mesh* chosen = this;
    // The list runs from finest to coarsest, so walking it backwards finds the coarsest mesh whose
    // limit still covers the radius. For a 24-segment sphere the limits are about 22, 9.9 and 5.6
    // px: a radius of 8 skips the last and takes the middle one, while 30 keeps this mesh.
    for (auto it = lods.rbegin(); it != lods.rend(); ++it)
        if (it->mesh && pixelRadius <= it->maxPixelRadius) {
            chosen = it->mesh.get();
            break;
        }
    return *chosen;
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Sphere:
        return CreateSphere(0.5f);
    case PrimitiveType::Capsule:
        return CreateCapsule(0.5f, 2.0f);
    case PrimitiveType::Cylinder:
        return CreateCylinder(0.5f, 2.0f);
    case PrimitiveType::Cube:
        return CreateBox(Vector3::one());
    case PrimitiveType::Plane:
        return CreatePlane(10.0f, 10.0f);
    case PrimitiveType::Quad:
        return CreateQuad(1.0f, 1.0f);
    }
    // Reached only when the value matches none of the enumerators, as after a cast from an
    // integer.
    return CreateBox(Vector3::one());
}

std::shared_ptr<Mesh> Mesh::CreateBox(const Vector3& size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cube";
    const Vector3 h = size * 0.5f;
    // Opposite faces reverse one of their two axes, so the texture reads the same way round on
    // each when seen from outside instead of being mirrored on one.
    AddFace(*m, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, Vector3::right());
    AddFace(*m, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, Vector3::left());
    AddFace(*m, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, Vector3::up());
    AddFace(*m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, Vector3::down());
    AddFace(*m, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, Vector3::forward());
    AddFace(*m, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, Vector3::back());
    OrientTriangles(*m);
    return m;
}

namespace {

// A round outline of n segments strays radius * (1 - cos(pi / n)) from the circle; each level
// is used up to the radius where that is 0.75 px.
float LodPixelLimit(int segments) {
    // For 12 segments cos(15°) is about 0.966, so the limit is 0.75 / 0.034, or about 22 px; for 6
    // segments it drops to about 5.6 px.
    return 0.75f / (1.0f - std::cos(Mathf::PI / static_cast<float>(segments)));
}

template <typename Build> void AddRoundLods(Mesh& m, int segments, Build build) {
    int previous = segments;
    for (int s : {segments / 2, segments / 3, segments / 4}) {
        // Requiring each level to be coarser than the last keeps the finest-first order LodFor
        // depends on. From 24 segments this yields 12, 8 and 6; from 12 only 6, as 4 and 3 are too
        // few.
        if (s < 6 || s >= previous)
            continue;
        m.lods.push_back({build(s), LodPixelLimit(s)});
        previous = s;
    }
}

} // namespace

std::shared_ptr<Mesh> Mesh::CreateSphere(float radius, int segments, int rings) {
    auto m = LatLong(radius, 0.0f, segments, rings, "Sphere");
    const int total = std::max(segments, 3);
    AddRoundLods(*m, total,
                 [&](int s) { return LatLong(radius, 0.0f, s, std::max(4, rings * s / total), "Sphere"); });
    return m;
}

std::shared_ptr<Mesh> Mesh::CreateCapsule(float radius, float height, int segments, int rings) {
    // The height includes both caps, so each half moves by what is left after the radius: height 2
    // and radius 0.5 give 0.5, putting the tip at y = 1. A height below the diameter clamps to 0
    // and yields a plain sphere.
    const float stretch = std::max(0.0f, height * 0.5f - radius);
    auto m = LatLong(radius, stretch, segments, rings, "Capsule");
    const int total = std::max(segments, 3);
    AddRoundLods(*m, total, [&](int s) {
        return LatLong(radius, stretch, s, std::max(4, rings * s / total), "Capsule");
    });
    return m;
}

std::shared_ptr<Mesh> Mesh::CreateCylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    segments = std::max(segments, 3);
    const float hy = height * 0.5f;
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 n(std::cos(phi), 0, std::sin(phi));
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        m->vertices.push_back(n * radius + Vector3(0, hy, 0));
        m->vertices.push_back(n * radius - Vector3(0, hy, 0));
        m->normals.insert(m->normals.end(), {n, n});
        m->uv.insert(m->uv.end(), {Vector2(u, 1), Vector2(u, 0)});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        // Wall vertices come in pairs, top at even and bottom at odd indices, so `a` is the top of
        // column `s` and a + 2 the top of the next.
        const uint32_t a = s * 2;
        m->triangles.insert(m->triangles.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    // Caps get vertices of their own because their normals point along Y while the wall's point
    // outwards; sharing them would smooth the rim.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? hy : -hy;
        const Vector3 n = cap == 0 ? Vector3::up() : Vector3::down();
        const auto center = static_cast<uint32_t>(m->vertices.size());
        m->vertices.push_back({0, y, 0});
        m->normals.push_back(n);
        m->uv.push_back({0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            m->vertices.push_back({std::cos(phi) * radius, y, std::sin(phi) * radius});
            m->normals.push_back(n);
            m->uv.push_back({0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        // A fan around the centre. The ring holds segments + 1 vertices, so the last triangle's
        // center + 2 + s still falls inside it.
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
            m->triangles.insert(m->triangles.end(), {center, center + 1 + s, center + 2 + s});
    }
    OrientTriangles(*m);
    AddRoundLods(*m, segments, [&](int s) {
        // The nested call adds levels of its own, which are dropped because LodFor looks only one
        // level deep. The recursion ends because each level has at most half the segments and none
        // is built below 6.
        auto lod = CreateCylinder(radius, height, s);
        lod->lods.clear();
        return lod;
    });
    return m;
}

std::shared_ptr<Mesh> Mesh::CreatePlane(float width, float depth, int divisions) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    divisions = std::max(divisions, 1);
    const auto n = static_cast<uint32_t>(divisions);
    for (uint32_t z = 0; z <= n; ++z)
        for (uint32_t x = 0; x <= n; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(n);
            const float v = static_cast<float>(z) / static_cast<float>(n);
            m->vertices.push_back({(u - 0.5f) * width, 0, (v - 0.5f) * depth});
            m->normals.push_back(Vector3::up());
            m->uv.push_back({u, v});
        }
    for (uint32_t z = 0; z < n; ++z)
        for (uint32_t x = 0; x < n; ++x) {
            // Rows hold n + 1 vertices, so a + n + 1 is the vertex one row further along Z. With n
            // = 1 the only cell gives 0, 2, 1 and 1, 2, 3.
            const uint32_t a = z * (n + 1) + x;
            m->triangles.insert(m->triangles.end(), {a, a + n + 1, a + 1, a + 1, a + n + 1, a + n + 2});
        }
    OrientTriangles(*m);
    return m;
}

std::shared_ptr<Mesh> Mesh::CreateQuad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    AddFace(*m, Vector3::zero(), {width * 0.5f, 0, 0}, {0, height * 0.5f, 0}, Vector3::back());
    OrientTriangles(*m);
    return m;
}

} // namespace engine
