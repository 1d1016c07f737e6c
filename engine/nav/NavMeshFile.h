#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stored navigation mesh: the Detour tile data of a bake and the fingerprint of the geometry
// it was baked from (NavMeshFingerprint). The file is little-endian binary:
//   "PLUSHNAV" | u32 format | u32 0 | u64 fingerprint | u64 tile size | u64 FNV-1a of the tile |
//   tile bytes
struct NavMeshFile {
    static constexpr std::uint32_t kFormat = 1;
    static constexpr const char* kSuffix = ".navmesh";

    std::uint64_t fingerprint = 0;
    std::vector<unsigned char> tile;

    std::string Encode() const;
    // False with `error` saying what is wrong when the bytes are not a whole, undamaged file of
    // this format. The tile's own structure is checked when a mesh is made of it.
    static bool Decode(std::string_view bytes, NavMeshFile& out, std::string& error);
    static bool Read(const std::filesystem::path& file, NavMeshFile& out, std::string& error);

    // "scenes/Level05.scene.json" -> "scenes/Level05.navmesh": the stored mesh sits beside its scene.
    static std::string PathBesideScene(std::string_view sceneFile);
};

} // namespace engine
