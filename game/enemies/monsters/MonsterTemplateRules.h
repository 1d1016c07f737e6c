#pragma once

#include <string>
#include <vector>

#include "engine/content/ContentReport.h"

class ContentDocs;

// What the monster code relies on in every template under prefabs/monsters/: its class on the
// root, the relay of its clips' events beside the animator, the references it uses without a
// check, breakable pieces named after part volumes that exist in its ragdoll, part volumes on the
// body-part layer, armour plates on the armour layer with a broken template, and a walking speed.
class MonsterTemplateRules {
public:
    // The fourteen monster classes, each the name of its template file.
    static const std::vector<std::string>& Classes();

    // The monster templates among `docs` are checked.
    static void Check(ContentDocs& docs, engine::ContentReport& report);
};
