#pragma once

#include "engine/content/ContentReport.h"

class ContentDocs;

// What the pets rely on in every template with a PetController: the animator it names, and on
// that animator's controller a state that varies the idle (AutoRandomValue) and one that blends
// the leg layer (WeightAdjustor).
class PetTemplateRules {
public:
    static void Check(ContentDocs& docs, engine::ContentReport& report);
};
