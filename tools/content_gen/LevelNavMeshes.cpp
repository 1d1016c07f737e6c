/*
 * Bakes one file for each scene the asset database lists as storing a navigation mesh. The file
 * holds the mesh tile and a fingerprint taken from the same sources and settings as the bake. The
 * first scene that fails ends the run, with its name and the reason in `error`.
 */
#include "tools/content_gen/LevelNavMeshes.h"

#include "app/GameComponents.h"
#include "app/GameRuntime.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavMeshFingerprint.h"
#include "engine/nav/StoredNavMeshScenes.h"

bool BakeLevelNavMeshes(const std::filesystem::path& root, std::vector<GeneratedFile>& out,
                        std::string& error) {
    engine::ComponentRegistry registry;
    RegisterGameComponents(registry);
    engine::AssetDatabase db(root, registry);
    db.SetFaultSink([](const engine::ContentFault&) {}); // the validator's to report
    RegisterAssetKinds(db);
    // The settings the running game bakes with.
    const engine::NavMeshBuildSettings settings;
    out.clear();
    for (const engine::StoredNavMeshScene& scene : engine::ScenesWithStoredNavMeshes(db)) {
        engine::NavMeshFile file;
        std::string why;
        file.tile = engine::NavMesh::BakeTileData(scene.sources, settings, &why);
        if (file.tile.empty()) {
            // Files pushed for earlier scenes stay in `out`, which a caller should use only after
            // a true result.
            error = scene.sceneFile + ": the navigation mesh does not bake: " + why;
            return false;
        }
        file.fingerprint = engine::NavMeshFingerprint(scene.sources, settings);
        out.push_back({scene.meshFile, file.Encode()});
    }
    return true;
}
