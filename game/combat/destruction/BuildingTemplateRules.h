#pragma once

#include "engine/content/ContentReport.h"

class ContentDocs;

// What the guns, bullets, thrown objects and falling monsters take for granted about the things
// that break: a building template (prefabs/buildings/) has its intact block as child 0 on layer 23
// and its broken version as child 1, hidden, with a BrokenBuilding whose bricks are its direct
// children (layer 19, a Brick, a kinematic body and a collider), each brick in exactly one of the
// five lists and the broken version's child 0 named in one of them; a pumpkin is on layer 28 with
// its body, box and kinematic fragments; a prop spawner has at least two entries, all existing
// templates; placed buildings are top-level objects of their scene, and level managers list only
// templates from the buildings folder as buildings. Each fault names the file and object path.
class BuildingTemplateRules {
public:
    // The prefabs and scenes among `docs` are checked.
    static void Check(ContentDocs& docs, engine::ContentReport& report);

    static constexpr const char* kBuildingFolder = "prefabs/buildings/";
};
