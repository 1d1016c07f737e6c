#include "game/enemies/EnemyRegistration.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/content/ComponentRegistry.h"
#include "game/enemies/monsters/ArmorFuzzo.h"
#include "game/enemies/pets/AutoRandomValue.h"
#include "game/enemies/monsters/Baby.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/monsters/Blue.h"
#include "game/enemies/monsters/BodyPart.h"
#include "game/enemies/monsters/Bunny.h"
#include "game/enemies/monsters/CoinFuzzo.h"
#include "game/enemies/hostages/Emoji.h"
#include "game/enemies/monsters/FlyBaby.h"
#include "game/enemies/monsters/FlyBunny.h"
#include "game/enemies/monsters/FlyFuzzo.h"
#include "game/enemies/monsters/Fuzzo.h"
#include "game/enemies/monsters/Green.h"
#include "game/enemies/monsters/HeathBar.h"
#include "game/enemies/monsters/Mommy.h"
#include "game/enemies/monsters/Orange.h"
#include "game/enemies/pets/PetController.h"
#include "game/enemies/monsters/Purple.h"
#include "game/enemies/parts/PartRegistration.h"
#include "game/enemies/monsters/Titan.h"
#include "game/enemies/pets/WeightAdjustor.h"

void RegisterEnemyComponents(engine::ComponentRegistry& r) {
    r.Register<BaseEnemy>("BaseEnemy");
    r.Register<BaseHostage>("BaseHostage");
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
    r.Register<Emoji>("Emoji");
    r.Register<PetController>("PetController");
    r.Register<HeathBar>("HeathBar");
    r.Register<BodyPart>("BodyPart");
    RegisterThrownComponents(r);
}

void RegisterEnemyStateBehaviours(engine::StateMachineBehaviourRegistry& r) {
    r.Register<AutoRandomValue>("AutoRandomValue");
    r.Register<WeightAdjustor>("WeightAdjustor");
}
