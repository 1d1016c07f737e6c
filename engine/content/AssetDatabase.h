#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/ContentReport.h"
#include "engine/core/Object.h"

namespace engine {

class ComponentRegistry;

// What a kind's loader gets: the id, the file and where to put faults.
struct AssetLoadRequest {
    class AssetDatabase& database;
    std::string id;
    std::string file;           // content-relative
    std::filesystem::path path; // on disk
    ContentReport& report;

    // Reads the whole file; on failure adds a fatal fault for it and returns false.
    bool ReadBytes(std::string& bytes) const;
};
// Returns the asset, or null after adding at least one fatal fault.
using AssetLoader = std::function<std::unique_ptr<Asset>(const AssetLoadRequest&)>;

template <class T> using AssetKindOf = typename T::AssetKind;

// Content assets by id, loaded on first use and kept for the database's life. An id is the
// content-relative path without the kind's suffix: "prefabs/Monster" is the prefab file
// "prefabs/Monster.prefab.json", "data/Guns" the data asset "data/Guns.asset.json". Ids never
// leave the content folder ("..", absolute paths and backslashes are refused).
// Objects loaded from it keep pointers to it (AssetRef): it must outlive them.
class AssetDatabase {
public:
    static constexpr const char* kPrefabSuffix = ".prefab.json";
    static constexpr const char* kDataAssetSuffix = ".asset.json";

    AssetDatabase(std::filesystem::path root, const ComponentRegistry& registry);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    const std::filesystem::path& root() const { return root_; }
    const ComponentRegistry& registry() const { return registry_; }

    // Adds an asset kind (materials, sprites, clips...): files "<id><suffix>" load through `loader`.
    template <class Kind> void RegisterKind(std::string suffix, AssetLoader loader) {
        static_assert(std::is_base_of_v<Asset, Kind>);
        AddKind(typeid(Kind), TypeNameOf(typeid(Kind)), std::move(suffix), std::move(loader));
    }

    // The asset (loaded now if needed), or null with `error` saying why: a bad id, no such file,
    // a file that failed to load, or an asset of another type.
    template <class T> T* Load(std::string_view id, std::string* error = nullptr) {
        static_assert(std::is_base_of_v<Asset, T>);
        Asset* a = LoadKind(typeid(AssetKindOf<T>), id, error);
        if (!a)
            return nullptr;
        if (T* t = dynamic_cast<T*>(a))
            return t;
        if (error)
            *error = "asset '" + std::string(id) + "' is a " + TypeNameOf(typeid(*a)) + ", not a " +
                     TypeNameOf(typeid(T));
        return nullptr;
    }

    // Loads a content-relative file through the kind its name ends with (the longest suffix
    // wins). False when no kind claims the name, or when it failed to load (`error` says why;
    // its faults went to the sink as for any load).
    bool LoadFile(std::string_view file, std::string* error = nullptr);
    // Whether some registered kind claims the file name.
    bool HasKindFor(std::string_view file) const;

    // Whether the id names an existing file of T's kind (without loading it).
    template <class T> bool Exists(std::string_view id, std::string* error = nullptr) {
        return ExistsKind(typeid(AssetKindOf<T>), id, error);
    }

    // The content-relative file of an id for T's kind ("" when the kind is not registered).
    template <class T> std::string FileOf(std::string_view id) const {
        return FileOfKind(typeid(AssetKindOf<T>), id);
    }

    // Checks an id or content-relative file name: relative, no "." or ".." segments, no
    // backslashes or empty segments.
    static bool IsValidId(std::string_view id, std::string* error = nullptr);
    std::filesystem::path PathOf(std::string_view contentRelativeFile) const {
        return root_ / contentRelativeFile;
    }

    // Faults of content that loaded (warnings, errors that kept defaults) and first failures go
    // here. Default: the engine error channel.
    void SetFaultSink(ContentFaultSink sink);
    void Report(const ContentReport& report) const;
    void Report(const ContentFault& fault) const;

private:
    struct Kind {
        std::type_index type;
        std::string name;
        std::string suffix;
        AssetLoader loader;
    };
    struct Entry {
        std::unique_ptr<Asset> asset;
        std::string error;
    };

    void AddKind(std::type_index type, std::string name, std::string suffix, AssetLoader loader);
    const Kind* FindKind(std::type_index type) const;
    const Kind* KindOfFile(std::string_view file) const;
    Asset* LoadKind(std::type_index kind, std::string_view id, std::string* error);
    bool ExistsKind(std::type_index kind, std::string_view id, std::string* error);
    std::string FileOfKind(std::type_index kind, std::string_view id) const;
    std::unique_ptr<Asset> LoadDataAsset(const AssetLoadRequest& request);

    std::filesystem::path root_;
    const ComponentRegistry& registry_;
    std::vector<Kind> kinds_;
    std::map<std::string, Entry, std::less<>> loaded_; // by content-relative file
    std::map<std::string, bool, std::less<>> exists_;
    ContentFaultSink sink_;
};

} // namespace engine
