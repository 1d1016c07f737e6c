/*
 * Breaks a single brick loose or removes it, depending on the layer of what enters its volume;
 * other layers just hide the intact block. A knocked brick is dynamic while it shrinks, and ends
 * up inactive and kinematic. Both paths get the rigidbody through TakeBody, so they do not depend
 * on Start having run.
 */
#include "game/combat/destruction/Brick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"

using engine::Random;
using engine::Vector3;

engine::Rigidbody* Brick::TakeBody() {
    if (!BrickRigid)
        BrickRigid = GetComponent<engine::Rigidbody>();
    return BrickRigid.get();
}

void Brick::OnTriggerEnter(engine::Collider& other) {
    HideIntactBlock();
    const int layer = other.gameObject().layer();
    if (layer == kBodyPartLayer) {
        KnockAway();
    } else if (layer == kBrickBreakerLayer) {
        gameObject().SetActive(false);
        if (engine::Rigidbody* body = TakeBody())
            body->SetIsKinematic(true);
    }
}

// A building stands at the top of its level scene: its child 0 is the intact block.
void Brick::HideIntactBlock() {
    // A brick that is its own root is left out, since child 0 would then be part of the brick and
    // not the building's block.
    engine::Transform& top = transform().root();
    if (&top != &transform() && top.childCount() > 0)
        top.GetChild(0)->gameObject().SetActive(false);
}

// Thrown sideways and up from a point beside the brick, spinning, then shrunk away.
void Brick::KnockAway() {
    engine::Rigidbody* body = TakeBody();
    if (body) {
        // A kinematic body does not respond to forces, so this has to come before the impulse and
        // the torque.
        body->SetIsKinematic(false);
        const float strength = Random::Range(5.0f, 15.0f);
        const Vector3 offset(Random::Range(5.0f, 10.0f), Random::Range(2.0f, 4.0f),
                             Random::Range(1.0f, 2.0f));
        const float radius = Random::Range(4.0f, 6.0f);
        const float lift = Random::Range(0.5f, 1.0f);
        body->AddExplosionForce(strength, transform().position() + offset, radius, lift,
                                engine::ForceMode::Impulse);
        body->AddTorque(Vector3::right() * 30.0f, engine::ForceMode::VelocityChange);
    }
    // The callback runs 1.5 seconds later, when the brick may be gone, so it holds Refs it can
    // test instead of raw pointers.
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::Ref<engine::Rigidbody> rigid(body);
    // The shrink ends at a scale between 0.01 and 0.08, not at zero, so the callback still has to
    // hide the brick.
    engine::TransformTweens::Scale(transform(), Random::Range(0.01f, 0.08f), 1.5f).OnComplete([self, rigid] {
        if (self)
            self->SetActive(false);
        if (rigid)
            rigid->SetIsKinematic(true);
    });
}
