#pragma once

#include "engine/content/ContentReport.h"

namespace engine {
class AssetDatabase;
}

// The game's own content rules, beyond what loading checks: the rules the game's code relies on
// without guarding (five guns, offer entries, catalogue ids at their positions, nine clips per
// clip set, an icon per monster kind, house level counts that agree, sprites whose pictures
// exist), and those of the scenes (layouts large enough for the largest generation draw, a
// warning icon per level, a template store with a skybox for every theme in use, a build list
// of existing scenes). Each fault names the file and the object path inside it.
class ContentRules {
public:
    // Checks every data asset under the database's content folder, and the house of every scene.
    // `db` must know the sprite kind. Faults of files that do not load are left to the loader's
    // own validation and not repeated here.
    static void CheckFolder(engine::AssetDatabase& db, engine::ContentReport& report);
};
