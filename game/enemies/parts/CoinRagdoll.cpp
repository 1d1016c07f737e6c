/*
 * Spawns pooled coins around the object, pushes them apart and returns them to the pool. The three
 * steps share coinList: DropCoin moves only coins still listed, so it has to come before
 * ClearingCoin, which empties the list.
 */
#include "game/enemies/parts/CoinRagdoll.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/parts/EnemyCoin.h"
#include "game/flow/pool/SimplePool.h"

void CoinRagdoll::Describe(engine::Fields<CoinRagdoll>& f) {
    f.Field("coinTemplate", &CoinRagdoll::coinTemplate);
}

void CoinRagdoll::GeneratingCoin(int coinAmount) {
    const PoolTemplate coin(coinTemplate);
    // Zero or a negative amount spawns nothing, and repeated calls add to the list.
    for (int i = 0; i < coinAmount; ++i) {
        const engine::Vector3 at =
            transform().position() + engine::Random::insideUnitSphere() * kScatterRadius;
        engine::GameObject* copy = SimplePool::Spawn(coin, at, engine::Quaternion::identity());
        // A failed spawn ends the batch; coins already made stay listed.
        if (!copy)
            return;
        _coin = copy;
        coinList.emplace_back(copy);
    }
}

void CoinRagdoll::ClearingCoin() {
    for (const auto& ref : coinList)
        if (engine::GameObject* coin = ref.get())
            SimplePool::Despawn(coin);
    coinList.clear();
}

void CoinRagdoll::DropCoin() {
    const engine::Vector3 center = transform().position();
    for (const auto& ref : coinList) {
        const engine::GameObject* coin = ref.get();
        // Coins that are gone, or have no EnemyCoin or body, are skipped.
        const EnemyCoin* enemyCoin = coin ? coin->GetComponent<EnemyCoin>() : nullptr;
        if (engine::Rigidbody* body = enemyCoin ? enemyCoin->CoinRb.get() : nullptr) {
            body->SetIsKinematic(false);
            body->AddExplosionForce(kDropForce, center, kDropRadius);
        }
    }
}
