#pragma once

#include <string>

namespace engine {

// Anything the asset database loads and owns: prefabs, data assets and the kinds other
// modules register. Each concrete kind names itself as `using AssetKind = ThatKind;`, which
// picks the loader and the file suffix; subclasses of a kind (data asset types) inherit it.
class Asset {
public:
    Asset() = default;
    virtual ~Asset();
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // The id it was loaded by ("prefabs/Monster") and its content-relative file.
    const std::string& assetId() const { return assetId_; }
    const std::string& assetFile() const { return assetFile_; }

private:
    friend class AssetDatabase;
    std::string assetId_;
    std::string assetFile_;
};

} // namespace engine
