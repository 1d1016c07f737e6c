/*
 * Gathers the Describe functions of four types used in levels. Each one pairs string keys with
 * member pointers on the field list it is handed, and none of them calls another. The compiler
 * checks the member pointers but not the spelling of the keys.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/render/MeshFilter.h"
#include "game/enemies/pets/Character.h"
#include "game/flow/level/CharacterPosition.h"
#include "game/flow/level/DataMapTranform.h"
#include "game/flow/level/PopupPulseAnimation.h"
#include "game/shop/SkinCharacterController.h"

void DataMapTranform::Describe(engine::Fields<DataMapTranform>& f) {
    f.Field("EnemyTransformData", &DataMapTranform::EnemyTransformData);
    f.Field("HostageTransformData", &DataMapTranform::HostageTransformData);
    f.Field("BuildingTransformData", &DataMapTranform::BuildingTransformData);
    f.Field("EnemyTargetData", &DataMapTranform::EnemyTargetData);
    f.Field("HostageTargetData", &DataMapTranform::HostageTargetData);
}

// Flags such as isAttacking and canMove are registered beside the animator and audio references. A
// member added to Character stays out of the list until it gets a line here.
void Character::Describe(engine::Fields<Character>& f) {
    f.Field("aliveAnimator", &Character::aliveAnimator);
    f.Field("audioSource", &Character::audioSource);
    f.Field("skinCharacter", &Character::skinCharacter);
    f.Field("fovMeshFilter", &Character::fovMeshFilter);
    f.Field("speed", &Character::speed);
    f.Field("isAttacking", &Character::isAttacking);
    f.Field("canMove", &Character::canMove);
    f.Field("canKill", &Character::canKill);
}

void CharacterPosition::Describe(engine::Fields<CharacterPosition>& f) {
    f.Field("position", &CharacterPosition::position);
}

void PopupPulseAnimation::Describe(engine::Fields<PopupPulseAnimation>& f) {
    f.Field("scaleTo", &PopupPulseAnimation::scaleTo);
    f.Field("duration", &PopupPulseAnimation::duration);
}
