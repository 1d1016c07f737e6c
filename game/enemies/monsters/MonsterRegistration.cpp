/*
 * Binds the monster components, the health bar, the body part and the animation event relay to the
 * names they are registered under. A single call with the registry does it all, and nothing is
 * kept between calls.
 */
#include "game/enemies/monsters/MonsterRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/enemies/monsters/ArmorFuzzo.h"
#include "game/enemies/monsters/Baby.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/enemies/monsters/Blue.h"
#include "game/enemies/monsters/BodyPart.h"
#include "game/enemies/monsters/Bunny.h"
#include "game/enemies/monsters/CoinFuzzo.h"
#include "game/enemies/monsters/FlyBaby.h"
#include "game/enemies/monsters/FlyBunny.h"
#include "game/enemies/monsters/FlyFuzzo.h"
#include "game/enemies/monsters/Fuzzo.h"
#include "game/enemies/monsters/Green.h"
#include "game/enemies/monsters/HeathBar.h"
#include "game/enemies/monsters/Mommy.h"
#include "game/enemies/monsters/MonsterAnimationEvents.h"
#include "game/enemies/monsters/Orange.h"
#include "game/enemies/monsters/Purple.h"
#include "game/enemies/monsters/Titan.h"

// Each name in MonsterTemplateRules::Classes() is also registered here with the same spelling. A
// new monster kind needs an entry in both places, or its template is reported as carrying no
// monster class.
void RegisterMonsterComponents(engine::ComponentRegistry& r) {
    // BaseEnemy is registered but is not among those template classes, so it does not count as a
    // template's monster class.
    r.Register<BaseEnemy>("BaseEnemy");
    r.Register<Fuzzo>("Fuzzo");
    r.Register<FlyFuzzo>("FlyFuzzo");
    r.Register<FlyBaby>("FlyBaby");
    r.Register<FlyBunny>("FlyBunny");
    r.Register<Baby>("Baby");
    r.Register<Titan>("Titan");
    r.Register<Green>("Green");
    r.Register<Orange>("Orange");
    r.Register<Purple>("Purple");
    r.Register<Blue>("Blue");
    r.Register<Mommy>("Mommy");
    r.Register<Bunny>("Bunny");
    r.Register<CoinFuzzo>("CoinFuzzo");
    r.Register<ArmorFuzzo>("ArmorFuzzo");
    r.Register<HeathBar>("HeathBar");
    r.Register<BodyPart>("BodyPart");
    r.Register<MonsterAnimationEvents>("MonsterAnimationEvents");
}
