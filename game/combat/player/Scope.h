#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The scope overlay; its fade-in arms the trigger.
class Scope : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Scope>& f);

    std::vector<engine::Ref<engine::Image>> scopeImgList;
};
