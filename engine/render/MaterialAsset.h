#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/render/Material.h"

namespace engine {

class AssetDatabase;
struct AssetLoadRequest;

// A material file, "<id>.mat.json": a shader by name and named properties. Numbers are floats,
// colours are [r, g, b(, a)] or "#RRGGBB(AA)", textures are content texture ids, optionally
// with an offset and scale:
//   {"shader": "Unlit/Texture", "renderQueue": 3000,
//    "properties": {"_Color": "#FFCC00", "_XRayIntensity": 1.5,
//                   "_MainTex": {"texture": "textures/Coin", "offset": [0, 0], "scale": [1, 1]}}}
// Every user of the asset shares its one Material, so a change shows on all of them.
class MaterialAsset : public Asset {
public:
    using AssetKind = MaterialAsset;
    static constexpr const char* kSuffix = ".mat.json";

    std::shared_ptr<Material> material;

    static void RegisterKind(AssetDatabase& database);
    static std::unique_ptr<Asset> Load(const AssetLoadRequest& request);

    // A resolver for RenderSubsystem's skybox: the material of an id from the database the
    // Resources facade holds; null (with one message per id) when it does not load.
    static std::function<std::shared_ptr<Material>(const std::string& id)> ResourcesResolver();
};

} // namespace engine
