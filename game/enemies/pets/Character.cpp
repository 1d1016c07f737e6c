/*
 * Ties the rig's references, speed and flags to the names the engine's field system knows them by;
 * the default values stay in the class, and a renamed member does not change its string here.
 */
#include "game/enemies/pets/Character.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/render/MeshFilter.h"
#include "game/shop/SkinCharacterController.h"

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
