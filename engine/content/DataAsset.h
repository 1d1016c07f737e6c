#pragma once

#include <string>

#include "engine/content/Asset.h"

namespace engine {

// A plain reflected object loaded from "<id>.asset.json" ({"type": "<registered name>", fields...}).
// Subclasses register with ComponentRegistry::RegisterAsset<T>(name) and describe their fields
// with `static void Describe(engine::Fields<T>&)`, like components.
class DataAsset : public Asset {
public:
    using AssetKind = DataAsset;

    // The registered type name it was loaded as.
    const std::string& typeName() const { return typeName_; }

private:
    friend class AssetDatabase;
    std::string typeName_;
};

} // namespace engine
