#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/enemies/parts/ThrownObject.h"

// A thrown toy block that shows one of several faces each time it is spawned.
class LetterBlocks : public ThrownObject {
public:
    static void Describe(engine::Fields<LetterBlocks>& f);

    // Shows one face drawn at random; disabling hides them all, so each spawn shows exactly one.
    void OnEnable() override;
    void OnDisable() override;

    std::vector<engine::Ref<engine::GameObject>> blockList;
};
