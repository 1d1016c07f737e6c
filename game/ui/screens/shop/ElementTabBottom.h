#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

// One page dot under a shop tab.
class ElementTabBottom : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ElementTabBottom>& f);

    engine::Ref<engine::Image> imgIcon;
    // 0: the current page, 1: another page.
    std::vector<engine::AssetRef<engine::Sprite>> listSprTab;

    void SetCurrent(bool current);
};
