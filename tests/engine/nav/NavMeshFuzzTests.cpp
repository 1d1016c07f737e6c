// A fixed-seed run of damage over a shipped stored mesh, each result loaded through the real
// loader: every file must load cleanly or be refused with a reason, and a mesh that loads must
// answer queries without reading outside its tile (the sanitizers watch for that).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavMeshFingerprint.h"
#include "engine/nav/StoredNavMesh.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loads `bytes` as a stored mesh and, when it loads, queries it; true when it loaded.
bool LoadAndUse(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    StoredNavMeshLoad load = LoadStoredNavMesh(file, {}, {});
    if (load.status != StoredNavMeshStatus::Loaded) {
        EXPECT_EQ(load.mesh, nullptr);
        EXPECT_FALSE(load.problem.empty());
        return false;
    }
    EXPECT_NE(load.mesh, nullptr);
    if (!load.mesh)
        return false;
    std::vector<Vector3> path;
    for (float x = -40; x <= 40; x += 20)
        load.mesh->CalculatePath({x, 0, -x}, {-x, 0, x}, path);
    return true;
}

// The tile of `good` with bytes changed, wrapped back into a file whose checksum and
// fingerprint are right: the crafted file that gets past the outer checks.
std::string Reseal(NavMeshFile stored, std::mt19937& rng) {
    stored.fingerprint = NavMeshFingerprint({}, {});
    auto& tile = stored.tile;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !tile.empty(); ++e) {
        const std::size_t at = rng() % tile.size();
        switch (rng() % 4) {
        case 0:
            tile[at] ^= static_cast<unsigned char>(1u << (rng() % 8));
            break;
        case 1:
            tile[at] = static_cast<unsigned char>(rng());
            break;
        case 2: // a 32-bit field rewritten with an edge value
            if (at + 4 <= tile.size()) {
                const std::uint32_t edge[] = {0, 1, 0xffffffffu, 0x7fffffffu, 0x80000000u, 0xffffu};
                std::memcpy(&tile[at & ~std::size_t(3)], &edge[rng() % 6], 4);
            }
            break;
        default:
            tile.resize(at);
            break;
        }
    }
    return stored.Encode();
}

TEST(NavMeshFuzz, DamagedAndCraftedShippedMeshesLoadOrAreRefusedNeverCrash) {
    const std::string good = ReadAll(ShippedContent() / "scenes" / "Level01.navmesh");
    NavMeshFile stored;
    std::string error;
    ASSERT_TRUE(NavMeshFile::Decode(good, stored, error)) << error;
    TempDir dir;
    const auto file = dir.path() / "Level01.navmesh";
    std::mt19937 rng(20270101);
    int craftedLoads = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        std::string bytes = good;
        switch (round % 4) {
        case 0:
            bytes[rng() % bytes.size()] ^= static_cast<char>(1 + rng() % 255);
            break;
        case 1:
            bytes.resize(rng() % bytes.size());
            break;
        case 2: { // the header's size field claims another length
            const std::uint64_t size = rng() % 2 ? rng() : ~std::uint64_t(0) - rng() % 16;
            std::memcpy(&bytes[24], &size, 8);
            break;
        }
        default:
            bytes = Reseal(stored, rng);
            break;
        }
        craftedLoads += LoadAndUse(file, bytes) && round % 4 == 3;
    }
    // Some crafted tiles pass every check, so Detour's own reading of them is exercised too.
    EXPECT_GT(craftedLoads, 0);
    // The untouched tile, resealed for the empty source list, is still a sound mesh.
    stored.fingerprint = NavMeshFingerprint({}, {});
    std::ofstream(file, std::ios::binary | std::ios::trunc) << stored.Encode();
    EXPECT_EQ(LoadStoredNavMesh(file, {}, {}).status, StoredNavMeshStatus::Loaded);
}

} // namespace
} // namespace engine::test
