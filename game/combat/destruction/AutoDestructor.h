#pragma once

#include "engine/content/FieldsFwd.h"

#include <cstdint>
#include <vector>

#include "engine/content/EnumTable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class ParticleSystem;
}

enum class TypeDestroy : int32_t { Disable = 0, PutToPool = 1, Destroy = 2 };

template <> struct engine::EnumNames<TypeDestroy> {
    static constexpr engine::EnumName<TypeDestroy> entries[] = {{"Disable", TypeDestroy::Disable},
                                                                {"PutToPool", TypeDestroy::PutToPool},
                                                                {"Destroy", TypeDestroy::Destroy}};
};

// Cleans a spawned effect or fragment up a while after it appears: each time it is enabled it
// counts `timeDestroy` seconds of game time, then removes its object.
class AutoDestructor : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AutoDestructor>& f);
    float timeDestroy = 1.5f;
    bool isPutToPool = true;
    TypeDestroy typeDestroy = TypeDestroy::Disable;

    void OnEnable() override;
    void OnDisable() override;
    // Back to the pool when isPutToPool, otherwise as typeDestroy says.
    void AutoDestroy();

private:
    void Update() override;
    bool isPending_ = false;
    float remaining_ = 0;
};

// Returns a particle effect to the pool once it has played out: once every particle system in
// it has stopped since it was enabled (the systems may start playing after this is enabled).
class AutoDestructorFX : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unsubscribe();
    struct Watch {
        engine::Ref<engine::ParticleSystem> system;
        engine::Event<engine::ParticleSystem&>::Id listener = 0;
        bool stopped = false;
    };
    void Stopped(std::size_t index);
    std::vector<Watch> watched_;
};

// Returns a burst effect to the pool shortly after it is told to.
class DestroyYourselfFx : public engine::Behaviour {
public:
    static constexpr float kDelay = 0.7f;
    void DestroyYourSelf();
};
