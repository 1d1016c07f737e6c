/*
 * Ties the names used in content to the classes that implement them. Components go into one
 * registry and animation state behaviours into another; neither function calls the other, so
 * set-up needs both.
 */
#include "game/enemies/EnemyRegistration.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/content/ComponentRegistry.h"
#include "game/enemies/ArmorFuzzo.h"
#include "game/enemies/AutoRandomValue.h"
#include "game/enemies/Baby.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/BaseHostage.h"
#include "game/enemies/Blue.h"
#include "game/enemies/BodyPart.h"
#include "game/enemies/Bunny.h"
#include "game/enemies/CoinFuzzo.h"
#include "game/enemies/Emoji.h"
#include "game/enemies/FlyBaby.h"
#include "game/enemies/FlyBunny.h"
#include "game/enemies/FlyFuzzo.h"
#include "game/enemies/Fuzzo.h"
#include "game/enemies/Green.h"
#include "game/enemies/HeathBar.h"
#include "game/enemies/Mommy.h"
#include "game/enemies/Orange.h"
#include "game/enemies/PetController.h"
#include "game/enemies/Purple.h"
#include "game/enemies/ThrownRegistration.h"
#include "game/enemies/Titan.h"
#include "game/enemies/WeightAdjustor.h"

void RegisterEnemyComponents(engine::ComponentRegistry& r) {
    // Each monster variant is registered as its own class, so its own Describe is used. The
    // derived ones list their parent's fields first: FlyBaby gives BaseEnemy's, then FlyFuzzo's,
    // then its horn.
    r.Register<BaseEnemy>("BaseEnemy");
    r.Register<BaseHostage>("BaseHostage");
    r.Register<Fuzzo>("Fuzzo");
    r.Register<FlyFuzzo>("FlyFuzzo");
    r.Register<FlyBaby>("FlyBaby");
    // Adds no fields and inherits FlyFuzzo's Describe, but still needs its own name here.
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
    r.Register<Emoji>("Emoji");
    r.Register<PetController>("PetController");
    r.Register<HeathBar>("HeathBar");
    r.Register<BodyPart>("BodyPart");
    // Thrown objects add their components to the same registry, so their names share one space
    // with those above.
    RegisterThrownComponents(r);
}

void RegisterEnemyStateBehaviours(engine::StateMachineBehaviourRegistry& r) {
    r.Register<AutoRandomValue>("AutoRandomValue");
    r.Register<WeightAdjustor>("WeightAdjustor");
}
