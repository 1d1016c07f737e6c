#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The broken version of an armour plate: its fragments burst away and shrink out of sight
// each time it appears.
class Armor : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Armor>& f);

    std::vector<engine::Ref<engine::GameObject>> brokenPieceList;
};
