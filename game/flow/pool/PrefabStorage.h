#pragma once

#include "engine/content/FieldsFwd.h"

#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The game scene's shared templates (guns, bullets, skyboxes). Its object is also where the
// object pool parks its copies.
class PrefabStorage : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PrefabStorage>& f);

    std::vector<engine::AssetRef<engine::Prefab>> Weapons;
    std::vector<engine::AssetRef<engine::Prefab>> Bullets;
    engine::AssetRef<engine::Prefab> DefaultWeapon;
    engine::AssetRef<engine::Prefab> DefaultBullet;
    // Skybox material ids, indexed by SkyboxTopic.
    std::vector<std::string> skyboxes;

    // The store, found in the loaded scenes when none has registered itself yet; extras found
    // there are destroyed (with a warning) until one is left.
    static PrefabStorage* Instance();

    void Awake() override;
    void OnDestroy() override;

    // The lobby's clean-up: every child goes back to the pool, one by one, then the pool is
    // emptied (parked copies destroyed, pools forgotten).
    void ReturnChildrenToPool();

private:
    inline static engine::Ref<PrefabStorage> instance_;
};
