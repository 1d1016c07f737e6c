#pragma once

#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/Asset.h"
#include "engine/math/Quaternion.h"

namespace engine {

class AssetDatabase;
struct AssetLoadRequest;

// An object tree template: the parsed "<id>.prefab.json". The database owns it, so its address
// is a stable identity (the object pool keys its pools by it). Instantiate builds the tree.
class Prefab final : public Asset {
public:
    using AssetKind = Prefab;

    const nlohmann::json& root() const { return root_; }
    AssetDatabase& database() const { return *database_; }
    // Name of the root object as authored (the file stem when the root has none).
    std::string rootName() const;
    // Rotation of the root object as authored (identity when it has none or it does not read):
    // what a copy spawned "with the template's own rotation" takes.
    Quaternion rootRotation() const;

    // True only the first time: faults of the first build are reported, later builds of the
    // same tree stay quiet instead of repeating them for every pooled copy.
    bool FirstBuild() const { return !std::exchange(built_, true); }

    // Loader of the prefab kind: the file must hold one object node.
    static std::unique_ptr<Asset> Load(const AssetLoadRequest& request);

private:
    nlohmann::json root_;
    AssetDatabase* database_ = nullptr;
    mutable bool built_ = false;
};

} // namespace engine
