/*
 * Despawns an effect when the last particle system in its tree reports that it has stopped.
 * OnEnable attaches one listener per system, inactive ones included, and OnDisable detaches them.
 * Each listener holds an index into watched_, so the list must keep its order while they are
 * attached.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/combat/destruction/AutoDestructor.h"
#include "game/flow/pool/SimplePool.h"

void AutoDestructorFX::OnEnable() {
    Unsubscribe();
    for (engine::ParticleSystem* system :
         gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        const std::size_t index = watched_.size();
        const auto id =
            system->stopped.AddListener([this, index](engine::ParticleSystem&) { Stopped(index); });
        watched_.push_back({engine::Ref<engine::ParticleSystem>(system), id});
    }
}

void AutoDestructorFX::OnDisable() {
    Unsubscribe();
}

void AutoDestructorFX::Stopped(std::size_t index) {
    if (index >= watched_.size())
        return;
    watched_[index].stopped = true;
    // A system destroyed before it stopped counts as finished; otherwise it would keep the effect
    // out of the pool.
    if (std::all_of(watched_.begin(), watched_.end(), [](const Watch& w) { return w.stopped || !w.system; }))
        SimplePool::Despawn(&gameObject());
}

void AutoDestructorFX::Unsubscribe() {
    for (const Watch& w : watched_)
        if (engine::ParticleSystem* system = w.system.get())
            system->stopped.RemoveListener(w.listener);
    watched_.clear();
}
