/*
 * Registers this group's component types, each under a string equal to its class name. A base
 * class's entry does not stand for a derived one: ThrownObject and LetterBlocks each have their
 * own line, and a new type in the group needs one too.
 */
#include "game/enemies/ThrownRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/enemies/Armor.h"
#include "game/enemies/AutoScrollUV.h"
#include "game/enemies/CoinRagdoll.h"
#include "game/enemies/CoinTextUI.h"
#include "game/enemies/EnemyCoin.h"
#include "game/enemies/LetterBlocks.h"
#include "game/enemies/MaterialValueModifier.h"
#include "game/enemies/PresetPositioner.h"
#include "game/enemies/Spinner.h"
#include "game/enemies/ThrownObject.h"

void RegisterThrownComponents(engine::ComponentRegistry& r) {
    r.Register<Armor>("Armor");
    r.Register<ThrownObject>("ThrownObject");
    r.Register<LetterBlocks>("LetterBlocks");
    r.Register<CoinRagdoll>("CoinRagdoll");
    r.Register<EnemyCoin>("EnemyCoin");
    r.Register<CoinTextUI>("CoinTextUI");
    r.Register<PresetPositioner>("PresetPositioner");
    r.Register<Spinner>("Spinner");
    r.Register<MaterialValueModifier>("MaterialValueModifier");
    r.Register<AutoScrollUV>("AutoScrollUV");
}
