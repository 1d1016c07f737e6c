/*
 * Turns a coin by a fixed angle each physics step and, when it hits an object on the ground layer,
 * spawns a pooled text at the coin's position and starts its animation. The text takes its
 * rotation from its own template, not from the spinning coin.
 */
#include "game/enemies/parts/EnemyCoin.h"

#include <nlohmann/json.hpp>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/enemies/parts/CoinTextUI.h"
#include "game/flow/pool/SimplePool.h"

namespace {

// The rotation the template's root is authored with (Euler degrees), identity when it has none.
engine::Quaternion AuthoredRotation(const engine::Prefab& prefab) {
    const nlohmann::json& root = prefab.root();
    auto it = root.find("rotation");
    // Only an array of exactly three numbers counts as a rotation; the checks come first because
    // get<float> throws on other types.
    if (it == root.end() || !it->is_array() || it->size() != 3)
        return engine::Quaternion::identity();
    for (const auto& v : *it)
        if (!v.is_number())
            return engine::Quaternion::identity();
    return engine::Quaternion::Euler({(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()});
}

} // namespace

void EnemyCoin::Describe(engine::Fields<EnemyCoin>& f) {
    f.Field("coinTextUITemplate", &EnemyCoin::coinTextUITemplate);
    f.Field("CoinRb", &EnemyCoin::CoinRb);
}

void EnemyCoin::FixedUpdate() {
    // At 2 degrees a step a full turn takes 180 physics steps, whatever the frame rate.
    transform().Rotate({0, kTurnPerStep, 0});
}

void EnemyCoin::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != kGroundLayer)
        return;
    const engine::Prefab* text = coinTextUITemplate.get();
    if (!text)
        return;
    engine::GameObject* copy =
        SimplePool::Spawn(PoolTemplate(text), transform().position(), AuthoredRotation(*text));
    if (CoinTextUI* ui = copy ? copy->GetComponent<CoinTextUI>() : nullptr)
        ui->AnimatingForText();
}
