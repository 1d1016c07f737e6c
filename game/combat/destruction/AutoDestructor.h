#pragma once

#include "engine/content/FieldsFwd.h"

#include <cstdint>

#include "engine/content/EnumTable.h"
#include "engine/core/Behaviour.h"

enum class TypeDestroy : int32_t { Disable = 0, PutToPool = 1, Destroy = 2 };

template <> struct engine::EnumNames<TypeDestroy> {
    static constexpr engine::EnumName<TypeDestroy> entries[] = {{"Disable", TypeDestroy::Disable},
                                                                {"PutToPool", TypeDestroy::PutToPool},
                                                                {"Destroy", TypeDestroy::Destroy}};
};

// Cleans a spawned effect or fragment up a while after it appears.
class AutoDestructor : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AutoDestructor>& f);
    float timeDestroy = 1.5f;
    bool isPutToPool = true;
    TypeDestroy typeDestroy = TypeDestroy::Disable;
};

// Returns a particle effect to the pool once it has played out.
class AutoDestructorFX : public engine::Behaviour {};

// Returns a burst effect to the pool shortly after it is told to.
class DestroyYourselfFx : public engine::Behaviour {};
