/*
 * Finds what owns a hit object and runs the side effects the guns share. Owners are looked up
 * through the parents, while bricks and blocks also depend on how the building's nodes are
 * arranged. A lookup that finds nothing gives null, which callers must test.
 */
#include "game/combat/guns/ShotTargets.h"

#include "engine/audio/Vibration.h"
#include "engine/core/Transform.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/combat/destruction/Pumpkin.h"
#include "game/data/PlayerDataManager.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/flow/pool/SimplePool.h"
#include "game/world/GameWorld.h"

namespace shot {

BaseEnemy* EnemyOf(engine::GameObject& hitObject) {
    return hitObject.GetComponentInParent<BaseEnemy>();
}

BaseHostage* HostageOf(engine::GameObject& hitObject) {
    return hitObject.GetComponentInParent<BaseHostage>();
}

Pumpkin* PumpkinOf(engine::GameObject& hitObject) {
    return hitObject.GetComponentInParent<Pumpkin>();
}

BrokenBuilding* BuildingOfBrick(engine::GameObject& brick) {
    engine::Transform* parent = brick.transform().parent();
    // The search starts at the parent, so a BrokenBuilding on the brick itself is not considered.
    return parent ? parent->gameObject().GetComponentInParent<BrokenBuilding>() : nullptr;
}

BrokenBuilding* SwapBlock(engine::GameObject& block) {
    engine::Transform* parent = block.transform().parent();
    // Child 1 exists only with two or more children, hence the count test.
    engine::Transform* broken = parent && parent->childCount() > 1 ? parent->GetChild(1) : nullptr;
    // Hidden before the twin is tested, so a block without a twin disappears as well and the
    // caller gets null.
    block.SetActive(false);
    if (!broken)
        return nullptr;
    broken->gameObject().SetActive(true);
    return broken->gameObject().GetComponent<BrokenBuilding>();
}

engine::GameObject* SpawnEffect(const engine::Prefab* prefab, const engine::Vector3& position) {
    // The null test also guards rootRotation(), which needs a real prefab.
    return prefab ? SpawnEffect(prefab, position, prefab->rootRotation()) : nullptr;
}

engine::GameObject* SpawnEffect(const engine::Prefab* prefab, const engine::Vector3& position,
                                const engine::Quaternion& rotation) {
    return prefab ? SimplePool::Spawn(PoolTemplate(prefab), position, rotation, true) : nullptr;
}

void ShotVibration() {
    GameWorld* world = GameWorld::Current();
    PlayerDataManager* data = world ? world->PlayerData() : nullptr;
    // Without a world or player data there is no vibration.
    if (data && data->GetVibrationSetting())
        engine::Vibration::Vibrate(30);
}

} // namespace shot
