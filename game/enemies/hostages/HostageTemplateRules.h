#pragma once

#include "engine/content/ContentReport.h"

class ContentDocs;

// What the hostage and pet code takes from their templates without guarding: the hostage
// component on the root with its animator (triggers "Idle" and "Hide", integer "idleIndex"),
// agent, own trigger volume on the hostage layer, body renderer, death material and emoji
// bubble with a textured renderer; ragdoll bodies that stay kinematic until death; hostages both
// on buildings and on the ground; pets with their animator ("Run", "Action") and agent.
class HostageTemplateRules {
public:
    static constexpr int kHostageLayer = 9;

    // The prefabs among `docs` are checked.
    static void Check(ContentDocs& docs, engine::ContentReport& report);
};
