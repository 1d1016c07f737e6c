#pragma once

#include "engine/content/ContentReport.h"

class ContentDocs;

// The layer table against what the game's code tests: the layer numbers it compares, the
// names it looks up, names that stay unique, and every scene or prefab object on a layer the
// table names.
class LayerRules {
public:
    // The scenes and prefabs among `docs` are checked.
    static void Check(ContentDocs& docs, engine::ContentReport& report);
};
