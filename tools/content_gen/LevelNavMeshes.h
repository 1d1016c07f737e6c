#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content_gen/ContentGenerator.h"

// The stored navigation mesh of every hand-made level, baked from the level scenes and their
// templates as they stand under `root` (so the rest of the content is written first). A level
// scene that bakes at run time gets none. Baking is deterministic: the same content gives the
// same bytes. False with `error` when a level that needs a mesh cannot be baked.
bool BakeLevelNavMeshes(const std::filesystem::path& root, std::vector<GeneratedFile>& out,
                        std::string& error);
