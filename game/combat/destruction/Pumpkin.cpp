/*
 * Gives the pumpkin its shader and bursts it once. OnCollisionEnter turns the layer of the other
 * object into a burst value, and Exploding, which can also be called directly, stops the whole
 * pumpkin's body and frees the fragments at speeds based on that value. Awake has to fill the
 * renderer list before UseXRayShader has anything to work on.
 */
#include "game/combat/destruction/Pumpkin.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "game/audio/SoundManager.h"

namespace {
constexpr int kGroundLayer = 8;
constexpr int kBodyPartLayer = 14;
constexpr int kBreakerLayer = 15;
constexpr int kSoftBreakerLayer = 24;
} // namespace

void Pumpkin::Describe(engine::Fields<Pumpkin>& f) {
    f.Field("pumpkinRigid", &Pumpkin::pumpkinRigid);
    f.Field("pumpkinCol", &Pumpkin::pumpkinCol);
    f.Field("pumpkinPieces", &Pumpkin::pumpkinPieces);
}

void Pumpkin::Awake() {
    _renderers.clear();
    for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        _renderers.emplace_back(r);
}

void Pumpkin::OnEnable() {
    UseXRayShader();
}

// The renderers below bind their materials when they wake, after this object's first enable.
void Pumpkin::Start() {
    UseXRayShader();
}

void Pumpkin::UseXRayShader() {
    for (const auto& renderer : _renderers)
        if (renderer)
            for (const auto& material : renderer->materials())
                material->SetShader(kShader);
}

float Pumpkin::ContactValue(int layer) {
    switch (layer) {
    case kGroundLayer:
        return 0;
    case kBodyPartLayer:
        return 15;
    case kBreakerLayer:
        return 26;
    case kSoftBreakerLayer:
        return 1;
    default:
        // Layers not named above count as a medium hit: fragments leave at 8 to 13 m/s, against 15
        // to 20 for a body part.
        return 8;
    }
}

void Pumpkin::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject)
        return;
    if (const float value = ContactValue(collision.gameObject->layer()); value > 0)
        Exploding(value);
}

void Pumpkin::Exploding(float value) {
    if (isExploded_)
        return;
    isExploded_ = true;
    if (pumpkinRigid)
        pumpkinRigid->SetIsKinematic(true);
    // The box goes off before the fragments become dynamic, so it cannot push them as they leave.
    if (pumpkinCol)
        pumpkinCol->SetEnabled(false);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayExplodePumpkin();
    for (std::size_t i = 0; i < pumpkinPieces.size(); ++i) {
        // The side follows the index, and empty entries count: with entry 1 missing, fragments 0
        // and 2 both fly right.
        _forceVec = i % 2 == 0 ? engine::Vector3::right() : engine::Vector3::left();
        engine::Rigidbody* piece = pumpkinPieces[i].get();
        if (!piece)
            continue;
        piece->SetIsKinematic(false);
        piece->AddForce(_forceVec * engine::Random::Range(value, value + 5.0f),
                        engine::ForceMode::VelocityChange);
    }
}
