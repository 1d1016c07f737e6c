#pragma once

#include "engine/content/ContentReport.h"

namespace engine {
class AssetDatabase;
}
class ContentDocs;

// The templates of what monsters throw and drop, as the code will use them without guarding:
// every thrown template (prefabs/thrown/) has a ThrownObject on a rigid root with a burst that
// exists, a reach above 0 and solid and trigger volumes; letter blocks list faces that exist;
// coins name a text template that shows a text; the coin effect makes coins; broken plates
// (prefabs/armor/) list fragments with rigid bodies on the "Piece" layer.
class ThrownTemplateRules {
public:
    // The prefabs among `docs` (the files of the database's root) are read.
    static void Check(engine::AssetDatabase& db, ContentDocs& docs, engine::ContentReport& report);
};
