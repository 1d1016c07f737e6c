#pragma once

#include <string>

#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class BaseEnemy;
class BaseHostage;
class BrokenBuilding;
class Pumpkin;

// What a shot's ray can land on, and the pieces of the hit the guns share: the thing that owns
// a hit volume, the building swap and the pooled effects.
namespace shot {

// The layers the guns tell apart.
constexpr int kHostageLayer = 9;
constexpr int kBodyPartLayer = 14;
constexpr int kBrickLayer = 19;
constexpr int kArmourLayer = 21;
constexpr int kBlockLayer = 23;
constexpr int kGunBulletLayer = 26;
constexpr int kPumpkinLayer = 28;

// The monster a hit volume belongs to: the nearest one up from the volume. Levels keep their
// monsters under one parent, so searching the scene root's descendants would find the first
// monster of the level, not the one hit.
BaseEnemy* EnemyOf(engine::GameObject& hitObject);
BaseHostage* HostageOf(engine::GameObject& hitObject);
Pumpkin* PumpkinOf(engine::GameObject& hitObject);
// The broken building of a brick (its parent's).
BrokenBuilding* BuildingOfBrick(engine::GameObject& brick);
// Hides an intact block and shows its broken twin (child 1 of the block's parent); the broken
// building, or null when the block has no twin.
BrokenBuilding* SwapBlock(engine::GameObject& block);

// A pooled copy of an effect template at `position`, with `rotation` or, when none is given,
// the template's own.
engine::GameObject* SpawnEffect(const engine::Prefab* prefab, const engine::Vector3& position);
engine::GameObject* SpawnEffect(const engine::Prefab* prefab, const engine::Vector3& position,
                                const engine::Quaternion& rotation);

// Vibrates for a shot when the player allows it.
void ShotVibration();

} // namespace shot
