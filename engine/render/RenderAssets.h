#pragma once

namespace engine {
class AssetDatabase;
// Texture (.png), material (.mat.json) and mesh (.mesh.json) files as asset kinds.
void RegisterRenderAssets(AssetDatabase& database);
} // namespace engine
