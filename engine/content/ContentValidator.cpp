/*
 * Validates content by loading it and gathering the faults in one report. The folder check sets up
 * a private database whose fault sink feeds that report, lists the files, then sends each one to
 * the check its suffix selects. Prefabs and scenes are also built into scratch scenes local to
 * each check, while data assets and other kinds are only loaded. A bad file does not stop the
 * files after it from being checked.
 */
#include "engine/content/ContentValidator.h"

#include <algorithm>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/DataAsset.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
bool EndsWith(const std::string& s, const char* suffix) {
    const std::string_view x(suffix);
    // The strict size test rejects a name that is nothing but the suffix, which would leave an
    // empty id.
    return s.size() > x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}
} // namespace

void ContentValidator::ValidatePrefab(AssetDatabase& db, const std::string& id, ContentReport& report) {
    std::string error;
    const Prefab* prefab = db.Load<Prefab>(id, &error);
    if (!prefab) {
        report.Add(FaultLevel::Fatal, db.FileOf<Prefab>(id), "", error);
        return;
    }
    Scene scratch("validate", prefab->assetFile(), -1);
    ObjectTreeBuilder builder(db, report);
    bool active = true;
    builder.BuildPrefab(*prefab, nullptr, &scratch, active);
    // References are wired only after the whole tree was built without failure, since they may
    // point at objects anywhere in it.
    if (!builder.failed())
        builder.WireReferences();
}

void ContentValidator::ValidateScene(AssetDatabase& db, const std::string& file, ContentReport& report) {
    Scene scratch("validate", file, -1);
    SceneLoader::Load(db, scratch, file, report);
}

void ContentValidator::ValidateDataAsset(AssetDatabase& db, const std::string& id, ContentReport& report) {
    std::string error;
    if (!db.Load<DataAsset>(id, &error))
        report.Add(FaultLevel::Fatal, db.FileOf<DataAsset>(id), "", error);
}

ContentReport ContentValidator::ValidateFolder(const std::filesystem::path& root,
                                               const ComponentRegistry& registry,
                                               const std::function<void(AssetDatabase&)>& configure) {
    // Declared before the database because the sink holds a reference to it and must not outlive
    // it.
    ContentReport report;
    AssetDatabase db(root, registry);
    // Faults of assets loaded along the way (data assets, nested prefabs that fail to parse).
    db.SetFaultSink([&report](const ContentFault& f) { report.Add(f); });
    // Extra kinds have to be registered before the file loop, which asks the database whether a
    // kind claims each remaining file.
    if (configure)
        configure(db);

    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        report.Add(FaultLevel::Fatal, root.string(), "", "the content folder does not exist");
        return report;
    }
    std::vector<std::string> files;
    // Paths are stored relative to the root with forward slashes, the form ids need, as
    // backslashes are refused in them.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec))
            files.push_back(std::filesystem::relative(it->path(), root, ec).generic_string());
    // Directory iteration order is unspecified; sorting keeps the order of faults stable between
    // runs.
    std::sort(files.begin(), files.end());

    std::vector<BuildEntry> build;
    std::string error;
    if (!SceneLoader::LoadBuildList(db, build, error))
        report.Add(FaultLevel::Error, SceneLoader::kBuildListFile, "", error);

    for (const std::string& file : files) {
        // The subtraction cannot wrap because EndsWith has already proved the name longer than the
        // suffix. "prefabs/Monster.prefab.json" has 27 characters and the suffix 12, leaving the
        // 15 of "prefabs/Monster".
        auto stem = [&](const char* suffix) {
            return file.substr(0, file.size() - std::string_view(suffix).size());
        };
        // These suffixes are tested before the general kind lookup, because LoadFile alone would
        // load a prefab without building its tree.
        if (EndsWith(file, AssetDatabase::kPrefabSuffix))
            ValidatePrefab(db, stem(AssetDatabase::kPrefabSuffix), report);
        else if (EndsWith(file, AssetDatabase::kDataAssetSuffix))
            ValidateDataAsset(db, stem(AssetDatabase::kDataAssetSuffix), report);
        else if (EndsWith(file, SceneLoader::kSceneSuffix))
            ValidateScene(db, file, report);
        else if (db.HasKindFor(file))
            db.LoadFile(file); // textures, clips, sounds...: their faults reach the sink
    }
    return report;
}

} // namespace engine
