#pragma once

#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/math/Rect.h"

namespace engine {

class AssetDatabase;
struct AssetLoadRequest;

// A region of a texture, from "<id>.sprite.json":
//   {"texture": "textures/ui_atlas", "rect": [x, y, w, h], "pixelsPerUnit": 100}
// The texture itself is the renderer's business; the UI needs the rect for native sizes.
class Sprite : public Asset {
public:
    using AssetKind = Sprite;
    static constexpr const char* kSuffix = ".sprite.json";

    std::string texture;
    Rect rect;
    float pixelsPerUnit = 100.0f;

    // Adds the sprite kind to a database.
    static void RegisterKind(AssetDatabase& database);
    static std::unique_ptr<Asset> Load(const AssetLoadRequest& request);
};

} // namespace engine
