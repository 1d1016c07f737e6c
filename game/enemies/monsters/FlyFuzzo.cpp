/*
 * Keeps a repeating bomb routine alive next to the normal monster behaviour. Update starts it once
 * when play begins, and Die stops it and puts out the jet-pack flames.
 */
#include "game/enemies/monsters/FlyFuzzo.h"

#include "engine/particles/ParticleSystem.h"
#include "game/flow/pool/SimplePool.h"
#include "game/world/GameWorld.h"

namespace {
constexpr float kBombInterval = 3; // game seconds
}

void FlyFuzzo::Update() {
    BaseEnemy::Update();
    const GameWorld* world = GameWorld::Current();
    if (!IsDieState && _isDropBoom && world && world->IsStartGame())
        DropBoom();
}

void FlyFuzzo::DropBoom() {
    // Cleared before the routine starts, so later updates do not start a second one.
    _isDropBoom = false;
    _IDelayDropBoom = StartRoutine(IDelayToDropBoom());
}

engine::Routine FlyFuzzo::IDelayToDropBoom() {
    while (true) {
        // Waiting comes first, so the first bomb falls 3 seconds after the start, and a missing
        // template or spawn point skips one drop without spinning the loop.
        co_await engine::Seconds{kBombInterval};
        const engine::Prefab* bomb = boomTemplate.get();
        engine::GameObject* at = boomSpawnPos.get();
        if (!bomb || !at)
            continue;
        if (engine::GameObject* copy =
                SimplePool::Spawn(PoolTemplate(bomb), at->transform().position(), bomb->rootRotation()))
            if (auto* body = copy->GetComponent<engine::Rigidbody>())
                body->SetIsKinematic(false);
    }
}

void FlyFuzzo::Die() {
    BaseEnemy::Die();
    StopRoutine(_IDelayDropBoom);
    _IDelayDropBoom = {};
    if (engine::MeshRenderer* pack = jetpackRenderer.get()) {
        engine::Transform& tank = pack->transform();
        for (int i = 0; i < tank.childCount(); ++i)
            if (auto* flame = tank.GetChild(i)->gameObject().GetComponent<engine::ParticleSystem>())
                flame->Stop();
    }
}
