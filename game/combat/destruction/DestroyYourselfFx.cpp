/*
 * Despawns an effect into the pool after kDelay; the Ref test skips one that is gone by then.
 */
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/destruction/AutoDestructor.h"
#include "game/flow/pool/SimplePool.h"

void DestroyYourselfFx::DestroyYourSelf() {
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::TweenManager::Current().CreateSequence().AppendInterval(kDelay).OnComplete([self] {
        if (self)
            SimplePool::Despawn(self.get());
    });
}
