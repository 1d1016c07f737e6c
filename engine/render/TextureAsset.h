#pragma once

#include <memory>

#include "engine/content/Asset.h"
#include "engine/render/Texture.h"

namespace engine {

class AssetDatabase;
struct AssetLoadRequest;

// An image file in content, "<id>.png" (any format stb_image reads, by content), as a texture.
class TextureAsset : public Asset {
public:
    using AssetKind = TextureAsset;
    static constexpr const char* kSuffix = ".png";

    std::shared_ptr<Texture> texture;

    static void RegisterKind(AssetDatabase& database);
    static std::unique_ptr<Asset> Load(const AssetLoadRequest& request);
};

} // namespace engine
