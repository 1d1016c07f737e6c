// Stored navigation meshes are outside input: a file that is cut, altered or crafted is refused
// with a reason, never handed to Detour to read out of bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavMeshFingerprint.h"

namespace engine::test {
namespace {

// The ground's top face lies at y = 0 (centre -0.5 plus half extent 0.5) and spans -15 to 15 in x
// and z. The block stands on it from y = 0 to 3, covering -2 to 2 in x and z. Tests change these
// by index, so the ground must stay at 0 and the block at 1.
std::vector<NavMeshBuildSource> GroundAndBlock() {
    std::vector<NavMeshBuildSource> level(2);
    level[0].center = {0, -0.5f, 0};
    level[0].halfExtents = {15, 0.5f, 15};
    level[1].center = {0, 1.5f, 0};
    level[1].halfExtents = {2, 1.5f, 2};
    level[1].walkable = false;
    return level;
}

// The bake runs on the first call and every later call shares its result. A test that wants to
// damage the bytes must copy them first.
const std::vector<unsigned char>& Tile() {
    static const std::vector<unsigned char> tile = NavMesh::BakeTileData(GroundAndBlock(), {});
    return tile;
}

// The offset counts bytes, not elements of T, and a whole T must fit behind it. The reference
// points into the vector's storage, so a resize can leave it dangling.
template <class T> T& At(std::vector<unsigned char>& tile, std::size_t offset) {
    return *reinterpret_cast<T*>(tile.data() + offset);
}

TEST(NavMeshFile, ARoundTripKeepsTheFingerprintAndGivesTheSameMesh) {
    ASSERT_FALSE(Tile().empty());
    NavMeshFile file;
    file.tile = Tile();
    file.fingerprint = NavMeshFingerprint(GroundAndBlock(), {});
    NavMeshFile back;
    std::string error;
    ASSERT_TRUE(NavMeshFile::Decode(file.Encode(), back, error)) << error;
    EXPECT_EQ(back.fingerprint, file.fingerprint);
    EXPECT_EQ(back.tile, file.tile);
    // A second bake from the same input must match the cached one byte for byte, not merely
    // describe an equal mesh.
    EXPECT_EQ(NavMesh::BakeTileData(GroundAndBlock(), {}), Tile()) << "the bake is not deterministic";
    auto mesh = NavMesh::FromTileData(back.tile, {}, &error);
    ASSERT_NE(mesh, nullptr) << error;
    std::vector<Vector3> path;
    ASSERT_TRUE(mesh->CalculatePath({-8, 0, 0}, {8, 0, 0}, path));
    // Both ends lie on z = 0 with the block between them. A straight path would hold just its two
    // end points, so a third point shows a bend round the block.
    EXPECT_GT(path.size(), 2u) << "the path goes through the block";
}

TEST(NavMeshFile, TheFingerprintFollowsGeometryAndSettingsNotFloatNoise) {
    const auto base = GroundAndBlock();
    const std::uint64_t print = NavMeshFingerprint(base, {});
    auto noisy = base;
    // The centre is 0 here, so this yields the smallest float above zero. The fingerprint must
    // absorb that step, yet react to the 0.01 shift below.
    noisy[1].center.x = std::nextafter(noisy[1].center.x, 1.0f);
    EXPECT_EQ(NavMeshFingerprint(noisy, {}), print);
    auto moved = base;
    moved[1].center.x += 0.01f;
    EXPECT_NE(NavMeshFingerprint(moved, {}), print);
    auto opened = base;
    opened[1].walkable = true;
    EXPECT_NE(NavMeshFingerprint(opened, {}), print);
    NavMeshBuildSettings finer;
    finer.cellSize = 0.2f;
    EXPECT_NE(NavMeshFingerprint(base, finer), print);
    EXPECT_NE(NavMeshFingerprint({base[0]}, {}), print);
}

TEST(NavMeshFile, DamagedFilesAreRefusedWithAReason) {
    NavMeshFile file;
    file.tile = Tile();
    const std::string good = file.Encode();
    std::string flipped = good, format = good, magic = good;
    // An exclusive-or with a non-zero mask always changes the byte, whatever the bake stored
    // there. The length stays the same, so the size checks cannot be what refuses this case.
    flipped[good.size() - 9] ^= 0x04;
    // Index 8 is the first byte after the eight letters of PLUSHNAV, so the header still matches
    // and the format number is what gets refused.
    format[8] = 9;
    magic[0] = 'X';
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "no PLUSHNAV header"},    {"another file", magic, "no PLUSHNAV header"},
        {"a later format", format, "format 9"}, {"cut short", good.substr(0, good.size() - 1), "cut short"},
        {"padded", good + "x", "padded"},       {"a tile byte flipped", flipped, "checksum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshFile out;
        std::string error;
        EXPECT_FALSE(NavMeshFile::Decode(c.bytes, out, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// Tiles whose checksum is right but whose insides are not: what a crafted file would hold.
TEST(NavMeshFile, UnsoundTilesAreRefusedBeforeDetourReadsThem) {
    // Adding 3 and clearing the low two bits rounds up to a multiple of four: 101 becomes 104,
    // while 100 stays 100.
    const std::size_t header = (sizeof(dtMeshHeader) + 3) & ~std::size_t(3);
    // This refers to the shared undamaged tile, so the cases below read the original counts even
    // while they alter their own copy.
    const auto& h = *reinterpret_cast<const dtMeshHeader*>(Tile().data());
    const std::size_t polys = header + ((sizeof(float) * 3 * h.vertCount + 3) & ~std::size_t(3));
    // Counted back from the end, which holds only while the bounding-volume nodes are the last
    // thing in the tile, with no off-mesh connections after them.
    const std::size_t bvNodes = Tile().size() - sizeof(dtBVNode) * h.bvNodeCount;
    // The bad values sit just past the legal range. Vertex indices end at vertCount - 1, so
    // vertCount is the first bad one. Neighbours are stored as index plus one with 0 for none, so
    // polyCount is still legal and polyCount + 1 is not. A negative node value is a skip: from
    // node 0, bvNodeCount lands exactly on the end, and one more goes past it.
    const struct {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> damage;
        const char* says;
    } cases[] = {
        {"not Detour data", [](auto& t) { At<int>(t, offsetof(dtMeshHeader, magic)) = 0; }, "not Detour"},
        {"another Detour version", [](auto& t) { At<int>(t, offsetof(dtMeshHeader, version)) = 6; },
         "format 6"},
        {"one vertex more than stored", [](auto& t) { ++At<int>(t, offsetof(dtMeshHeader, vertCount)); },
         "header implies"},
        {"a negative count", [](auto& t) { At<int>(t, offsetof(dtMeshHeader, bvNodeCount)) = -1; },
         "out of range"},
        {"a corner beyond the vertices",
         [&](auto& t) { At<dtPoly>(t, polys).verts[0] = static_cast<unsigned short>(h.vertCount); },
         "names a vertex outside"},
        {"a neighbour beyond the polygons",
         [&](auto& t) { At<dtPoly>(t, polys).neis[0] = static_cast<unsigned short>(h.polyCount + 1); },
         "neighbour outside"},
        {"a polygon of seven corners", [&](auto& t) { At<dtPoly>(t, polys).vertCount = 7; }, "7 corners"},
        {"a bounding-volume leaf beyond the polygons",
         [&](auto& t) { At<dtBVNode>(t, bvNodes).i = h.polyCount; }, "bounding-volume node 0"},
        {"a bounding-volume skip past the end",
         [&](auto& t) { At<dtBVNode>(t, bvNodes).i = -h.bvNodeCount - 1; }, "bounding-volume node 0"},
        {"a cut tile", [](auto& t) { t.resize(t.size() - 4); }, "header implies"},
        {"a bounding-volume scale past the 16-bit grid",
         [](auto& t) { At<float>(t, offsetof(dtMeshHeader, bvQuantFactor)) = 1e30f; }, "16-bit grid"},
        {"a negative bounding-volume scale",
         [](auto& t) { At<float>(t, offsetof(dtMeshHeader, bvQuantFactor)) *= -1; }, "16-bit grid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so damage never adds up and the counts read through
        // the header reference stay intact.
        std::vector<unsigned char> tile = Tile();
        c.damage(tile);
        std::string error;
        EXPECT_EQ(NavMesh::FromTileData(tile, {}, &error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
} // namespace engine::test
