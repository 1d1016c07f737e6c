/*
 * Registers image files as a kind of asset and loads one by decoding its bytes into a texture; a
 * failed decode is reported as fatal and yields no asset.
 */
#include "engine/render/TextureAsset.h"

#include "engine/content/AssetDatabase.h"

namespace engine {

void TextureAsset::RegisterKind(AssetDatabase& database) {
    database.RegisterKind<TextureAsset>(kSuffix, &TextureAsset::Load);
}

std::unique_ptr<Asset> TextureAsset::Load(const AssetLoadRequest& request) {
    std::string bytes, error;
    if (!request.ReadBytes(bytes))
        return nullptr;
    auto texture = Texture::Decode(bytes, request.file, &error);
    if (!texture) {
        request.report.Add(FaultLevel::Fatal, request.file, "", error);
        return nullptr;
    }
    // Decode got the file for its messages; the finished texture carries the asset id instead.
    texture->name = request.id;
    auto asset = std::make_unique<TextureAsset>();
    asset->texture = std::move(texture);
    return asset;
}

} // namespace engine
