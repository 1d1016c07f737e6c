/*
 * Registers the component types of this folder under text names. ThrownTemplateRules looks up
 * several of the same names in the prefab JSON, such as "Armor" and "EnemyCoin", so a name changed
 * here has to change there too.
 */
#include "game/enemies/parts/PartRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/enemies/parts/Armor.h"
#include "game/enemies/parts/AutoScrollUV.h"
#include "game/enemies/parts/CoinRagdoll.h"
#include "game/enemies/parts/CoinTextUI.h"
#include "game/enemies/parts/EnemyCoin.h"
#include "game/enemies/parts/LetterBlocks.h"
#include "game/enemies/parts/MaterialValueModifier.h"
#include "game/enemies/parts/PresetPositioner.h"
#include "game/enemies/parts/Spinner.h"
#include "game/enemies/parts/ThrownObject.h"

void RegisterPartComponents(engine::ComponentRegistry& r) {
    r.Register<Armor>("Armor");
    r.Register<ThrownObject>("ThrownObject");
    // Derived from ThrownObject but registered under its own name; CheckThrown accepts either one
    // on a template's root.
    r.Register<LetterBlocks>("LetterBlocks");
    r.Register<CoinRagdoll>("CoinRagdoll");
    r.Register<EnemyCoin>("EnemyCoin");
    r.Register<CoinTextUI>("CoinTextUI");
    r.Register<PresetPositioner>("PresetPositioner");
    r.Register<Spinner>("Spinner");
    r.Register<MaterialValueModifier>("MaterialValueModifier");
    r.Register<AutoScrollUV>("AutoScrollUV");
}
