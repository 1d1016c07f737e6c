#pragma once

#include "engine/content/FieldsFwd.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/pets/Character.h"

// A pet that trots after its owner to a spot in the half circle behind it, picked anew every
// few seconds. The agent only plans: the pet moves and turns itself along the agent's path.
class PetController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PetController>& f);

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    // Set when the pet is attached to its owner, not part of the template.
    engine::Ref<::Character> owner;
    int id = -1;
    float radiusBehindOwner = 3;
    engine::Ref<engine::Transform> transPlayer;
    float speed = 8;
    // Scratch of the following: the current offset from the owner, its time left, the last
    // destination.
    engine::Vector3 offsetLastPosition{0, 0, 0};
    float offsetTimeDelay = 2;
    float offsetTimeCounter = 0;
    engine::Vector3 target{0, 0, 0};

    // The faster of the owner and the pet.
    float Speed() const {
        const ::Character* o = owner.get();
        return o ? std::max(o->Speed(), speed) : speed;
    }
    int Id() const { return id; }
    engine::Animator* Animator() const { return animator.get(); }

    void Start() override;
    void Update() override;

    // Attaches the pet to its owner, placed at its spot behind it.
    void Init(::Character* player);
    // The spot behind the owner relative to it; a new one once the current one has been held for
    // offsetTimeDelay seconds.
    engine::Vector3 GetOffsetPositionTowardOwner();

    static constexpr float kMaxTurnDegrees = 10.0f;
};
