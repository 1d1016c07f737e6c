#pragma once

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"

// The display templates of the shop items, indexed by item id, and those of item 0. The game
// scene's template store holds them; the game manager hands them over.
struct SkinTemplates {
    std::vector<engine::AssetRef<engine::Prefab>> weapons;
    std::vector<engine::AssetRef<engine::Prefab>> bullets;
    engine::AssetRef<engine::Prefab> defaultWeapon;
    engine::AssetRef<engine::Prefab> defaultBullet;
};
