/*
 * Holds the shared state of a character rig as public fields with defaults, plus two hooks that do
 * nothing until a subclass overrides them. PetController keeps a Character as its owner and reads
 * position, facing and speed from it.
 */
#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class MeshFilter;
} // namespace engine
class SkinCharacterController;

// A character rig the pets are built on; it has no behaviour of its own.
class Character : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Character>& f);
    static constexpr int TotalIdlePoses = 7;
    static constexpr int TotalVictoryPoses = 7;

    engine::Ref<engine::Animator> aliveAnimator;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<::SkinCharacterController> skinCharacter;
    engine::Ref<engine::MeshFilter> fovMeshFilter;
    float speed = 7.0f;
    bool isAttacking = false;
    bool canMove = false;
    bool canKill = true;

    ::SkinCharacterController* SkinCharacter() const { return skinCharacter.get(); }
    // A pet follows with the larger of this and its own speed: 7 against 8 gives 8.
    float Speed() const { return speed; }

    virtual void Renew(bool isResetCollector) { (void)isResetCollector; }
    virtual void DoRoleAction() {}
};
