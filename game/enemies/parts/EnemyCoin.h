#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/content/AssetRef.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

// A coin dropped by a monster: it spins as it falls and announces its value where it lands.
class EnemyCoin : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EnemyCoin>& f);

    engine::AssetRef<engine::Prefab> coinTextUITemplate;
    engine::Ref<engine::Rigidbody> CoinRb;

    static constexpr int kGroundLayer = 8;
    static constexpr float kTurnPerStep = 2.0f; // degrees per physics step

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void FixedUpdate() override;
};
