#pragma once

#include <memory>

#include "engine/content/Asset.h"
#include "engine/render/Mesh.h"

namespace engine {

class AssetDatabase;
struct AssetLoadRequest;

// A mesh file, "<id>.mesh.json": a primitive or explicit arrays (normals are computed when
// left out, uv is optional):
//   {"primitive": "Cube"}
//   {"vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...], "normals": [...], "uv": [[u, v], ...]}
class MeshAsset : public Asset {
public:
    using AssetKind = MeshAsset;
    static constexpr const char* kSuffix = ".mesh.json";

    std::shared_ptr<Mesh> mesh;

    static void RegisterKind(AssetDatabase& database);
    static std::unique_ptr<Asset> Load(const AssetLoadRequest& request);
};

} // namespace engine
