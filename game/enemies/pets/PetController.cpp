/*
 * Makes a pet follow its owner with a navigation agent as planner. Init must run first: it records
 * the owner and its transform, without which Update returns at once. Each Update then keeps or
 * renews the offset, sends the agent there and copies the agent's next position onto the pet.
 */
#include "game/enemies/pets/PetController.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/enemies/pets/CharacterAnimatorHashedKey.h"
#include "game/world/GameWorld.h"

void PetController::Start() {
    if (engine::NavMeshAgent* agent = navMeshAgent.get()) {
        // With both switched off the agent leaves the transform alone; otherwise it and Update
        // would both write it.
        agent->updatePosition = false;
        agent->updateRotation = false;
    }
}

void PetController::Init(::Character* player) {
    if (!player)
        return;
    // Set before the offset is asked for, which reads the owner's facing through it.
    transPlayer = &player->transform();
    const engine::Vector3 spot = player->transform().position() + GetOffsetPositionTowardOwner();
    transform().SetPosition(spot);
    // The agent keeps a position of its own, and Update would pull the pet back to it if it were
    // not moved too.
    if (engine::NavMeshAgent* agent = navMeshAgent.get())
        agent->Warp(spot);
    owner = player;
    if (engine::Animator* a = animator.get())
        a->SetTrigger(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Action));
}

engine::Vector3 PetController::GetOffsetPositionTowardOwner() {
    if (offsetTimeCounter > 0) {
        offsetTimeCounter -= engine::Time::deltaTime();
        return offsetLastPosition;
    }
    offsetTimeCounter = offsetTimeDelay;
    const engine::Vector3 back = transPlayer ? -transPlayer->forward() : engine::Vector3(0, 0, -1);
    float heading = std::atan2(back.z, back.x) * engine::Mathf::Rad2Deg;
    if (heading < 0)
        heading += 360.0f;
    // An owner facing +z has its back at 270 degrees; a turn of 30 gives 300, and with radius 3
    // the offset is about (1.5, 0, -2.6).
    heading += static_cast<float>(engine::Random::Range(-90, 90));
    const float radians = heading * engine::Mathf::Deg2Rad;
    offsetLastPosition =
        engine::Vector3(std::cos(radians), 0, std::sin(radians)).normalized() * radiusBehindOwner;
    return offsetLastPosition;
}

void PetController::Update() {
    ::Character* o = owner.get();
    engine::NavMeshAgent* agent = navMeshAgent.get();
    if (!o || !agent || !transPlayer)
        return;
    if (const GameWorld* world = GameWorld::Current(); world && world->IsLevelLoading())
        return;
    const engine::Vector3 ownerPos = transPlayer->position();
    target = ownerPos + GetOffsetPositionTowardOwner();
    agent->SetDestination(target);
    const float distance = (ownerPos - transform().position()).magnitude();
    // Speed grows with distance: with radius 3 and Speed() 8 it is 4 at distance 3, 8 at 6 and 16
    // at 12. A radius of zero skips the division.
    agent->speed = radiusBehindOwner > 0 ? Speed() * distance / (2 * radiusBehindOwner) : Speed();

    const engine::Vector3 here = transform().position();
    const engine::Vector3 next = agent->nextPosition();
    const bool moving = next != here;
    if (engine::Animator* a = animator.get())
        a->SetBool(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run), moving);
    // Height is dropped so the pet turns without tilting, and a step too short to give a direction
    // is skipped.
    const engine::Vector3 step(next.x - here.x, 0, next.z - here.z);
    if (step.sqrMagnitude() > 1e-8f) {
        const engine::Quaternion look = engine::Quaternion::LookRotation(step);
        transform().SetRotation(
            engine::Quaternion::RotateTowards(transform().rotation(), look, kMaxTurnDegrees));
    }
    transform().SetPosition(next);
}

void PetController::Describe(engine::Fields<PetController>& f) {
    f.Field("animator", &PetController::animator);
    f.Field("navMeshAgent", &PetController::navMeshAgent);
    f.Field("id", &PetController::id);
    f.Field("radiusBehindOwner", &PetController::radiusBehindOwner);
    f.Field("speed", &PetController::speed);
    f.Field("offsetTimeDelay", &PetController::offsetTimeDelay);
}
