/*
 * Turns content ids into files, loads them and keeps the results. An id plus its kind's suffix
 * gives the file name, which is the key to both the existence cache and the loaded cache. LoadKind
 * checks the id through ExistsKind, runs the kind's loader with a fresh report and stores either
 * the asset or an error text. Failures are cached like successes, so asking again returns the same
 * error without running the loader or reporting its faults a second time.
 */
#include "engine/content/AssetDatabase.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentFile.h"
#include "engine/content/ContentJson.h"
#include "engine/content/DataAsset.h"
#include "engine/content/FieldReading.h"
#include "engine/content/Prefab.h"
#include "engine/core/Debug.h"

namespace engine {

bool AssetLoadRequest::ReadBytes(std::string& bytes) const {
    std::string error;
    if (ReadContentFile(path, bytes, error))
        return true;
    // The fault is fatal, so a loader only has to return null; LoadKind builds its error text from
    // the report.
    report.Add(FaultLevel::Fatal, file, "", error);
    return false;
}

AssetDatabase::AssetDatabase(std::filesystem::path root, const ComponentRegistry& registry)
    : root_(std::move(root)), registry_(registry) {
    AddKind(typeid(Prefab), "Prefab", kPrefabSuffix, &Prefab::Load);
    AddKind(typeid(DataAsset), "DataAsset", kDataAssetSuffix,
            [this](const AssetLoadRequest& r) { return LoadDataAsset(r); });
}

AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::AddKind(std::type_index type, std::string name, std::string suffix, AssetLoader loader) {
    for (auto& k : kinds_) {
        // Type and suffix must each be unique, because FindKind searches by one and KindOfFile by
        // the other.
        if (k.type == type || k.suffix == suffix) {
            Debug::EngineError("asset kind " + name + " (" + suffix + ") clashes with " + k.name + " (" +
                               k.suffix + "); the first stays");
            return;
        }
    }
    kinds_.push_back({type, std::move(name), std::move(suffix), std::move(loader)});
}

const AssetDatabase::Kind* AssetDatabase::FindKind(std::type_index type) const {
    for (auto& k : kinds_)
        if (k.type == type)
            return &k;
    return nullptr;
}

const AssetDatabase::Kind* AssetDatabase::KindOfFile(std::string_view file) const {
    const Kind* best = nullptr;
    for (auto& k : kinds_) {
        // The file must be longer than the suffix, so a bare suffix matches no kind and would
        // leave no id.
        const bool ends = file.size() > k.suffix.size() &&
                          file.compare(file.size() - k.suffix.size(), k.suffix.size(), k.suffix) == 0;
        // The longest suffix wins. If ".json" and ".x.json" were both registered, "a.x.json" would
        // go to the second, with the id "a".
        if (ends && (!best || k.suffix.size() > best->suffix.size()))
            best = &k;
    }
    return best;
}

bool AssetDatabase::HasKindFor(std::string_view file) const {
    return KindOfFile(file) != nullptr;
}

bool AssetDatabase::LoadFile(std::string_view file, std::string* error) {
    const Kind* k = KindOfFile(file);
    if (!k) {
        if (error)
            *error = "no asset kind loads " + std::string(file);
        return false;
    }
    // LoadKind puts the same suffix back on: with a ".wav" kind, "a/b.wav" becomes the id "a/b".
    // The id is checked there, not here.
    return LoadKind(k->type, file.substr(0, file.size() - k->suffix.size()), error) != nullptr;
}

// Judges the text alone and never asks the disk. ExistsKind calls it before building a path, so a
// rejected id never reaches the file system.
bool AssetDatabase::IsValidId(std::string_view id, std::string* error) {
    auto fail = [&](const char* why) {
        if (error)
            *error = "'" + std::string(id) + "' is not a content id: " + why;
        return false;
    };
    if (id.empty())
        return fail("it is empty");
    if (id.front() == '/')
        return fail("it is absolute");
    // With backslashes refused, '/' is the only separator the loop below has to split on.
    if (id.find('\\') != std::string_view::npos || id.find('\0') != std::string_view::npos)
        return fail("it holds a backslash or a NUL");
    std::size_t start = 0;
    // The comparison includes the end so that a trailing slash is caught: "a/" leaves start at 2,
    // equal to the size, and the empty last segment fails.
    while (start <= id.size()) {
        auto slash = id.find('/', start);
        auto part =
            id.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty())
            return fail("it has an empty path segment");
        if (part == "." || part == "..")
            return fail("it steps outside its folder");
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

std::string AssetDatabase::FileOfKind(std::type_index kind, std::string_view id) const {
    const Kind* k = FindKind(kind);
    // An unregistered kind gives an empty string. The id is not checked here.
    return k ? std::string(id) + k->suffix : std::string();
}

bool AssetDatabase::ExistsKind(std::type_index kind, std::string_view id, std::string* error) {
    if (!IsValidId(id, error))
        return false;
    const Kind* k = FindKind(kind);
    if (!k) {
        if (error)
            *error = "no loader is registered for the kind of asset '" + std::string(id) + "'";
        return false;
    }
    const std::string file = std::string(id) + k->suffix;
    auto it = exists_.find(file);
    // The answer is stored either way, so a missing file is also looked up on disk only once. With
    // the error code overload, a file system error counts as not existing instead of throwing.
    if (it == exists_.end()) {
        std::error_code ec;
        it = exists_.emplace(file, std::filesystem::is_regular_file(PathOf(file), ec)).first;
    }
    if (!it->second && error)
        *error = k->name + " '" + std::string(id) + "' does not exist (no file " + file + ")";
    return it->second;
}

Asset* AssetDatabase::LoadKind(std::type_index kind, std::string_view id, std::string* error) {
    if (!ExistsKind(kind, id, error))
        return nullptr;
    // Cannot be null here, because ExistsKind has already failed for an unregistered kind.
    const Kind* k = FindKind(kind);
    const std::string file = std::string(id) + k->suffix;
    auto it = loaded_.find(file);
    if (it == loaded_.end()) {
        ContentReport report;
        AssetLoadRequest request{*this, std::string(id), file, PathOf(file), report};
        Entry entry;
        // A thrown std::exception becomes a fatal fault and so takes the same path as any other
        // failed load.
        try {
            entry.asset = k->loader(request);
        } catch (const std::exception& e) {
            report.Add(FaultLevel::Fatal, file, "", std::string("loader failed: ") + e.what());
        }
        // A fatal fault discards the asset even if the loader returned one; warnings alone let it
        // through.
        if (entry.asset && !report.hasFatal()) {
            entry.asset->assetId_ = std::string(id);
            entry.asset->assetFile_ = file;
        } else {
            entry.asset.reset();
            // A loader may return null without saying why. This gives the error text a reason in
            // that case.
            if (!report.hasFatal())
                report.Add(FaultLevel::Fatal, file, "", "the loader returned nothing");
            entry.error = k->name + " '" + std::string(id) + "' failed to load:\n" + report.Summary();
        }
        // Done for successful loads too, so their warnings are seen.
        Report(report);
        // Stored even when the asset is null, which is what makes a failure stick.
        it = loaded_.emplace(file, std::move(entry)).first;
    }
    if (!it->second.asset && error)
        *error = it->second.error;
    return it->second.asset.get();
}

// Builds a data asset from a JSON object: "type" picks the registered type, and each other key
// sets the field of that name. Problems go into the report, and null is returned only where a
// fatal fault explains it.
std::unique_ptr<Asset> AssetDatabase::LoadDataAsset(const AssetLoadRequest& r) {
    nlohmann::json doc;
    if (!ContentJson::Load(r.path, r.file, doc, r.report))
        return nullptr;
    if (!doc.is_object()) {
        r.report.Add(FaultLevel::Fatal, r.file, "",
                     std::string("a data asset is an object with a \"type\", not ") +
                         ContentJson::Describe(doc));
        return nullptr;
    }
    // Looked up ahead of the loop because the object must exist before a field can be set,
    // wherever "type" stands in the file.
    auto typeIt = doc.find("type");
    if (typeIt == doc.end() || !typeIt->is_string()) {
        r.report.Add(FaultLevel::Fatal, r.file, "",
                     "a data asset needs a \"type\" naming its registered type");
        return nullptr;
    }
    const std::string typeName = typeIt->get<std::string>();
    const ReflectedType* type = registry_.FindAsset(typeName);
    if (!type) {
        r.report.Add(FaultLevel::Fatal, r.file, "", "unknown data asset type '" + typeName + "'");
        return nullptr;
    }
    std::unique_ptr<DataAsset> asset = type->CreateAsset();
    asset->typeName_ = typeName;
    void* self = type->Self(*asset);
    const std::string owner = "data asset " + typeName;
    const std::string noPath;
    ReadContext ctx;
    ctx.assets = this;
    // Driven by the keys in the file, so a field the file leaves out keeps the value CreateAsset
    // gave it.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "type")
            continue;
        const FieldInfo* field = type->FindField(it.key());
        if (!field) {
            // Only a warning, so one unknown key does not cost the whole asset.
            r.report.Add(FaultLevel::Warning, r.file, "",
                         owner + " has no field '" + it.key() + "' (ignored)");
            continue;
        }
        ReadContentField(*field, self, it.value(), ctx, r.report, {r.file, noPath, owner});
    }
    return asset;
}

void AssetDatabase::SetFaultSink(ContentFaultSink sink) {
    sink_ = std::move(sink);
}

void AssetDatabase::Report(const ContentFault& fault) const {
    // An installed sink replaces the engine log; a fault does not go to both.
    if (sink_)
        sink_(fault);
    else
        Debug::EngineError(fault.ToString());
}

void AssetDatabase::Report(const ContentReport& report) const {
    for (auto& f : report.faults())
        Report(f);
}

} // namespace engine
