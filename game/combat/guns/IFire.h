#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"

// How a destroy gun turns its spawned bullet into a shot.
class IFire {
public:
    virtual ~IFire() = default;
    virtual void SetFire(engine::GameObject* bulletObj, const engine::AssetRef<engine::Prefab>& exploreFx,
                         const engine::AssetRef<engine::Prefab>& bloodFx) = 0;
};
