#pragma once

#include "engine/anim/AnimRegistration.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/nav/NavRegistration.h"
#include "engine/particles/ParticleRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/puppet/PuppetRegistration.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRegistration.h"

// What a test world over the shipped templates needs of the engine: every engine component the
// templates use, and the asset kinds they reference.
inline void RegisterEngineComponents(engine::ComponentRegistry& registry) {
    engine::RegisterUiComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterNavComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterPuppetComponents(registry);
    engine::RegisterParticleComponents(registry);
    engine::RegisterRenderComponents(registry);
}

// `behaviours`: the state behaviour types the controllers may name (kept by the database).
inline void RegisterEngineAssetKinds(engine::AssetDatabase& db,
                                     const engine::StateMachineBehaviourRegistry* behaviours = nullptr) {
    engine::Sprite::RegisterKind(db);
    engine::RegisterRenderAssets(db);
    engine::RegisterAnimAssetKinds(db, behaviours);
}
