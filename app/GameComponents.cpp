/*
 * Fills one component registry by passing it to the registration function of each engine and game
 * area in turn. The registry stays the caller's; GameRuntime runs this before it builds its asset
 * database on the same registry. An area whose call is missing here leaves its component types
 * unknown to that registry.
 */
#include "app/GameComponents.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/nav/NavRegistration.h"
#include "engine/particles/ParticleRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/puppet/PuppetRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/UiRegistration.h"
#include "engine/video/VideoRegistration.h"
#include "game/audio/AudioRegistration.h"
#include "game/combat/CombatRegistration.h"
#include "game/combat/destruction/DestructionRegistration.h"
#include "game/data/DataRegistration.h"
#include "game/enemies/EnemyRegistration.h"
#include "game/extras/ExtrasRegistration.h"
#include "game/flow/FlowRegistration.h"
#include "game/flow/pool/PoolRegistration.h"
#include "game/house/HouseRegistration.h"
#include "game/promo/PromoRegistration.h"
#include "game/shop/ShopRegistration.h"
#include "game/ui/UiRegistration.h"
#include "services/analytics/AnalyticsRegistration.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    // The engine's areas come first. Its audio is not among them: GameRuntime registers the
    // engine's audio assets with the asset database instead, in RegisterAssetKinds.
    engine::RegisterUiComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterNavComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterPuppetComponents(registry);
    engine::RegisterParticleComponents(registry);
    engine::RegisterRenderComponents(registry);
    engine::RegisterVideoComponents(registry);
    RegisterDataComponents(registry);
    RegisterFlowComponents(registry);
    RegisterPoolComponents(registry);
    // Not the same as engine::RegisterUiComponents above: the two headers share the name
    // UiRegistration.h and are told apart by their folders.
    RegisterGameUiComponents(registry);
    RegisterCombatComponents(registry);
    RegisterDestructionComponents(registry);
    RegisterAudioComponents(registry);
    RegisterEnemyComponents(registry);
    RegisterHouseComponents(registry);
    RegisterShopComponents(registry);
    RegisterPromoComponents(registry);
    RegisterAnalyticsComponents(registry);
    RegisterExtrasComponents(registry);
}
