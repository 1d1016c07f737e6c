/*
 * Turns one hit into flying bricks. The hit name is looked up in each of the five lists, and a
 * list with a match is blown apart around the matching brick. Each live brick of that list then
 * gets a shrink tween that ends by deactivating it, whether or not it had a body to push.
 */
#include "game/combat/destruction/BrokenBuilding.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

using engine::Random;
using engine::Vector3;

void BrokenBuilding::Describe(engine::Fields<BrokenBuilding>& f) {
    f.Field("brickList1", &BrokenBuilding::brickList1);
    f.Field("brickList2", &BrokenBuilding::brickList2);
    f.Field("brickList3", &BrokenBuilding::brickList3);
    f.Field("brickList4", &BrokenBuilding::brickList4);
    f.Field("brickList5", &BrokenBuilding::brickList5);
    f.Field("IsBreakAll", &BrokenBuilding::IsBreakAll);
}

void BrokenBuilding::CheckBrickListHit(const std::string& nameBrick, float explodedForce) {
    for (const BrickList* list : {&brickList1, &brickList2, &brickList3, &brickList4, &brickList5})
        BreakingBrick(*list, nameBrick, explodedForce);
}

void BrokenBuilding::BreakingBrick(const BrickList& list, const std::string& nameBrick, float force) {
    Brick* matched = nullptr;
    for (const auto& ref : list)
        if (Brick* brick = ref.get(); brick && (IsBreakAll || brick->gameObject().name == nameBrick)) {
            matched = brick;
            break;
        }
    if (!matched)
        return;
    // Copied before the loop, so every brick of the list is pushed away from the same point, the
    // matched one included.
    const Vector3 centre = matched->transform().position();
    for (const auto& ref : list) {
        Brick* brick = ref.get();
        if (!brick)
            continue;
        if (engine::Rigidbody* body = brick->TakeBody()) {
            body->SetIsKinematic(false);
            const float strength = Random::Range(force, force + 10.0f);
            const float radius = Random::Range(1.0f, 3.0f);
            const float lift = Random::Range(1.0f, 2.0f);
            body->AddExplosionForce(strength, centre, radius, lift, engine::ForceMode::VelocityChange);
            body->AddTorque(Vector3::right() * 30.0f, engine::ForceMode::VelocityChange);
        }
        // The integer Range leaves out its upper bound, so the delay is exactly 1 or 2 seconds and
        // the bricks vanish in two waves.
        ScaleBrick(*brick, static_cast<float>(Random::Range(1, 3)));
    }
}

void BrokenBuilding::ScaleBrick(Brick& brick, float randomDelay) {
    // The callback runs seconds later, when the brick may already be destroyed; it holds a Ref and
    // tests it instead of keeping a raw pointer.
    engine::Ref<engine::GameObject> go(&brick.gameObject());
    engine::TransformTweens::Scale(brick.transform(), 0.08f, 0.5f).SetDelay(randomDelay).OnComplete([go] {
        if (go)
            go->SetActive(false);
    });
}
