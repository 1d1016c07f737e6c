#include "game/data/DataRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "game/data/PlayerDataManager.h"

void PlayerDataManager::Describe(engine::Fields<PlayerDataManager>& f) {
    f.Field("ListRandomAmountEnemy", &PlayerDataManager::ListRandomAmountEnemy);
}

void RegisterDataComponents(engine::ComponentRegistry& r) {
    r.Register<PlayerDataManager>("PlayerDataManager");
}
