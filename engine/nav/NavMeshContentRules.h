#pragma once

#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

class AssetDatabase;
class ContentReport;

// The stored navigation meshes against their scenes. Every scene that keeps one
// (ScenesWithStoredNavMeshes) has its file; the file is whole, its tile sound, and it was baked
// from the scene's current geometry with these settings (the game's). A stored mesh beside no
// such scene is a warning. Each fault names the mesh file and its scene.
void CheckStoredNavMeshes(AssetDatabase& db, ContentReport& report,
                          const NavMeshBuildSettings& settings = {});

} // namespace engine
