/*
 * Adds a payout to the normal death: the shared steps run first, then a pooled coin effect, the
 * gold and the reward sound.
 */
#include "game/enemies/monsters/CoinFuzzo.h"

#include "engine/tween/TweenManager.h"
#include "game/audio/SoundManager.h"
#include "game/data/Profile.h"
#include "game/flow/pool/SimplePool.h"
#include "game/world/GameWorld.h"

void CoinFuzzo::Die() {
    BaseEnemy::Die();
    const engine::Prefab* fx = coinFxTemplate.get();
    const engine::GameObject* at = generatePos.get();
    // Without a template or a spawn point there is no effect, but the gold and sound still follow.
    engine::GameObject* effect =
        fx && at ? SimplePool::Spawn(PoolTemplate(fx), at->transform().position(), fx->rootRotation())
                 : nullptr;
    if (GameWorld* world = GameWorld::Current())
        if (Profile* wallet = world->Wallet())
            wallet->AddGold(kCoinReward, "enemy_coin");
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundReward();
    if (!effect)
        return;
    // Checked again after the delay, since the effect may be gone.
    engine::Ref<engine::GameObject> ref(effect);
    engine::TweenManager::Current().CreateSequence().AppendInterval(kCoinFxLife).AppendCallback([ref] {
        if (engine::GameObject* e = ref.get())
            SimplePool::Despawn(e);
    });
}
