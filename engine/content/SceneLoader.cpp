/*
 * Loads scene files into a Scene and reads the build list that names them. A scene load checks the
 * id, parses the JSON, builds the tree and then wires references, stopping early on failure.
 * MakeBuilder wraps that path for entries whose path is a file name with its suffix, as
 * LoadBuildList produces them.
 */
#include "engine/content/SceneLoader.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentJson.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/core/Scene.h"

namespace engine {

bool SceneLoader::Load(AssetDatabase& db, Scene& scene, const std::string& file, ContentReport& report) {
    std::string error;
    if (!AssetDatabase::IsValidId(file, &error)) {
        report.Add(FaultLevel::Fatal, file, "", error);
        return false;
    }
    nlohmann::json doc;
    if (!ContentJson::Load(db.PathOf(file), file, doc, report))
        return false;
    // The builder keeps pointers into doc until wiring is done, so doc has to stay alive and
    // unchanged up to that point.
    ObjectTreeBuilder builder(db, report);
    builder.BuildScene(doc, file, scene);
    if (!builder.failed())
        builder.WireReferences();
    // Read after wiring, so a fatal fault found in that step fails the load too.
    return !builder.failed();
}

SceneBuilder SceneLoader::MakeBuilder(AssetDatabase& db) {
    // The lambda holds db by reference, so the database must outlive the returned builder.
    return [&db](Scene& scene, const BuildEntry& entry, std::string& error) {
        ContentReport report;
        if (!Load(db, scene, entry.path, report)) {
            error = "scene '" + entry.name + "' (" + entry.path + ") failed to load:\n" + report.Summary();
            return false;
        }
        db.Report(report);
        return true;
    };
}

bool SceneLoader::LoadBuildList(const AssetDatabase& db, std::vector<BuildEntry>& out, std::string& error) {
    out.clear();
    ContentReport report;
    nlohmann::json doc;
    const std::string file = kBuildListFile;
    if (!ContentJson::Load(db.PathOf(file), file, doc, report)) {
        error = report.Summary();
        return false;
    }
    const nlohmann::json* scenes = doc.is_object() && doc.contains("scenes") ? &doc["scenes"] : nullptr;
    if (!scenes || !scenes->is_array()) {
        error = file + ": \"scenes\" must be an array of scene ids";
        return false;
    }
    std::vector<BuildEntry> entries;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const nlohmann::json& value = (*scenes)[i];
        const std::string where = file + ": scenes[" + std::to_string(i) + "]: ";
        std::string why;
        if (!value.is_string() || !AssetDatabase::IsValidId(value.get<std::string>(), &why)) {
            // The reason is empty when the value is not a string, because the id check is then
            // never called.
            report.Add(FaultLevel::Error, file, "", where + (why.empty() ? "not a scene id" : why));
            continue;
        }
        const std::string id = value.get<std::string>();
        BuildEntry entry;
        entry.path = id + kSceneSuffix;
        // "scenes/Bonus1" has its last slash at 6, so the name starts at 7: "Bonus1".
        entry.name = id.substr(id.rfind('/') == std::string::npos ? 0 : id.rfind('/') + 1);
        // With an error code the file test does not throw; a path that cannot be examined counts
        // as missing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(db.PathOf(entry.path), ec))
            report.Add(FaultLevel::Error, file, "", where + "scene '" + id + "' has no file " + entry.path);
        entries.push_back(std::move(entry));
    }
    if (!report.empty()) {
        error.clear();
        for (auto& f : report.faults())
            error += (error.empty() ? "" : "\n") + f.message;
        return false;
    }
    // Filled only when no entry had a fault: a skipped entry would shift the build index of those
    // after it.
    out = std::move(entries);
    return true;
}

} // namespace engine
