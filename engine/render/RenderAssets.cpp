/*
 * Registers the texture, material and mesh asset kinds with the database it is given, one call per
 * kind.
 */
#include "engine/render/RenderAssets.h"

#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/TextureAsset.h"

namespace engine {

void RegisterRenderAssets(AssetDatabase& database) {
    TextureAsset::RegisterKind(database);
    MaterialAsset::RegisterKind(database);
    MeshAsset::RegisterKind(database);
}

} // namespace engine
