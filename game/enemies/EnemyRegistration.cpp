#include "game/enemies/EnemyRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/BaseHostage.h"

void RegisterEnemyComponents(engine::ComponentRegistry& r) {
    r.Register<BaseEnemy>("BaseEnemy");
    r.Register<BaseHostage>("BaseHostage");
}
