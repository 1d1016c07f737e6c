#pragma once

#include <cstdint>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuildSource.h"

namespace engine {

// A 64-bit digest of the geometry and the bake settings a mesh is made from. Sizes and positions are
// taken to a tenth of a millimetre and rotations to 1/65536, so the same scene loaded by two
// builds (whose float rounding may differ in the last bit) digests alike.
std::uint64_t NavMeshFingerprint(const std::vector<NavMeshBuildSource>& sources,
                                 const NavMeshBuildSettings& settings);

// FNV-1a over raw bytes, continuing from `seed`.
std::uint64_t Fnv1a64(const void* data, std::size_t size, std::uint64_t seed = 0xcbf29ce484222325ULL);

} // namespace engine
