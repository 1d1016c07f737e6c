/*
 * Checks that generated meshes can be drawn: the primitives are valid, have the expected size and
 * wind outward, and broken arrays are refused with a reason. The parameterised test runs once for
 * each primitive in the table, and the plain tests cover hand-made arrays and the coarser copies
 * of round shapes.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace engine::test {
namespace {

struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    Vector3 size; // bounds size the engine's primitives have
    bool convex;
};

class PrimitiveMesh : public ::testing::TestWithParam<PrimitiveCase> {};

// Winding decides what back-face culling removes: every face must wind so its geometric
// normal agrees with the vertex normals, and on convex shapes points away from the centre.
TEST_P(PrimitiveMesh, IsValidSizedAndWoundOutward) {
    const auto& c = GetParam();
    auto mesh = Mesh::CreatePrimitive(c.type);
    std::string why;
    // An assertion, not an expectation: the loop below indexes the arrays without checks, so an
    // invalid mesh has to stop the test here.
    ASSERT_TRUE(mesh->IsValid(&why)) << why;
    const Vector3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    EXPECT_NEAR(size.z, c.size.z, 1e-3f);
    int faces = 0;
    for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
        const Vector3 a = mesh->vertices[mesh->triangles[i]];
        const Vector3 b = mesh->vertices[mesh->triangles[i + 1]];
        const Vector3 cc = mesh->vertices[mesh->triangles[i + 2]];
        // The cross product follows the corner order, so swapping two corners flips its sign; its
        // length is twice the triangle's area.
        const Vector3 n = Vector3::Cross(b - a, cc - a);
        // Triangles with an area below about 5e-7 have no reliable direction and are left out.
        if (n.sqrMagnitude() < 1e-12f)
            continue; // pole slivers
        ++faces;
        EXPECT_GT(Vector3::Dot(n, mesh->normals[mesh->triangles[i]]), 0.0f)
            << c.name << " triangle " << i / 3;
        // Around the origin, a face's centroid serves as the outward direction of a closed convex
        // shape. The flat plane and quad have no inside, so they skip this check.
        if (c.convex) {
            EXPECT_GT(Vector3::Dot(n, (a + b + cc) / 3.0f), 0.0f) << c.name << " triangle " << i / 3;
        }
    }
    // Without this, a mesh whose faces were all skipped would pass with nothing checked. Even a
    // quad has two triangles.
    EXPECT_GT(faces, 1);
    for (const auto& n : mesh->normals)
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
}

// The last argument turns the case name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveMesh,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, "cube", {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveType::Sphere, "sphere", {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveType::Capsule, "capsule", {1, 2, 1}, true},
                                           PrimitiveCase{
                                               PrimitiveType::Cylinder, "cylinder", {1, 2, 1}, true},
                                           PrimitiveCase{PrimitiveType::Plane, "plane", {10, 0, 10}, false},
                                           PrimitiveCase{PrimitiveType::Quad, "quad", {1, 1, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeneratedMesh, InvalidArraysAreRejectedWithAReason) {
    Mesh m;
    m.name = "broken";
    std::string why;
    EXPECT_FALSE(m.IsValid(&why));
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    m.triangles = {0, 1, 3};
    m.RecalculateNormals(); // skips the bad index instead of reading past the array
    EXPECT_FALSE(m.IsValid(&why));
    EXPECT_NE(why.find("broken"), std::string::npos);
    EXPECT_NE(why.find("out of range"), std::string::npos);
    m.triangles = {0, 1, 2};
    const unsigned before = m.version();
    m.RecalculateNormals();
    EXPECT_GT(m.version(), before);
    EXPECT_TRUE(m.IsValid(&why)) << why;
    // The triangle lies in the plane z = 0; the absolute value accepts either side, as winding is
    // not the point here.
    EXPECT_NEAR(std::abs(m.normals[0].z), 1.0f, 1e-5f);
}

// Round primitives carry coarser copies that stay valid, keep the outline's size, and are
// chosen only for small on-screen radii; editing the mesh drops them, and its bounds follow.
TEST(GeneratedMesh, RoundPrimitivesHaveCoarserCopiesForSmallSizes) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        auto m = Mesh::CreatePrimitive(type);
        ASSERT_FALSE(m->lods.empty()) << m->name;
        size_t triangles = m->triangles.size();
        // Starts above any real limit so that the first copy passes; after that each copy is
        // compared with the one before it.
        float limit = 1e9f;
        for (const auto& lod : m->lods) {
            std::string why;
            EXPECT_TRUE(lod.mesh->IsValid(&why)) << why;
            EXPECT_LT(lod.mesh->triangles.size(), triangles) << m->name;
            EXPECT_LT(lod.maxPixelRadius, limit) << "finest first";
            EXPECT_NEAR(lod.mesh->bounds().size().y, m->bounds().size().y, 1e-4f) << m->name;
            triangles = lod.mesh->triangles.size();
            limit = lod.maxPixelRadius;
        }
        EXPECT_EQ(&m->LodFor(200.0f), m.get()) << "large on screen: the full mesh";
        EXPECT_EQ(&m->LodFor(1.0f), m->lods.back().mesh.get()) << "a few pixels: the coarsest";
        // The array is written directly, so MarkChanged has to follow to tell the mesh. Tripling
        // the vertex also pushes it outside the old bounds, which the last check in the loop
        // relies on.
        m->vertices[0] = m->vertices[0] * 3.0f;
        m->MarkChanged();
        EXPECT_EQ(&m->LodFor(1.0f), m.get()) << "an edited mesh no longer matches its copies";
        EXPECT_GT(m->bounds().size().magnitude(), m->lods.front().mesh->bounds().size().magnitude());
    }
    EXPECT_TRUE(Mesh::CreateBox(Vector3::one())->lods.empty());
}

} // namespace
} // namespace engine::test
