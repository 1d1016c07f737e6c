// libFuzzer entry for stored navigation meshes. Each input is tried
// both as a whole file and as bare tile data, so the fuzzer reaches the tile checks without
// having to forge the file's checksum.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshFile.h"

namespace {

void TryTile(const std::vector<unsigned char>& tile) {
    std::string why;
    auto mesh = engine::NavMesh::FromTileData(tile, {}, &why);
    if (!mesh)
        return;
    std::vector<engine::Vector3> path;
    mesh->CalculatePath({-20, 0, -20}, {20, 0, 20}, path);
    mesh->CalculatePath({0, 0, 0}, {5, 0, -5}, path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::NavMeshFile file;
    std::string error;
    if (engine::NavMeshFile::Decode(std::string_view(reinterpret_cast<const char*>(data), size), file, error))
        TryTile(file.tile);
    TryTile(std::vector<unsigned char>(data, data + size));
    return 0;
}
