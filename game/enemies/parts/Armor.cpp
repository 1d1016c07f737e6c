/*
 * Bursts an armour plate's fragments outwards and then shrinks and hides them. Awake records each
 * fragment's resting pose, OnEnable arms a flag, and the next Update clears it and calls Burst,
 * which puts the fragments back in place before throwing them.
 */
#include "game/enemies/parts/Armor.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"

void Armor::Describe(engine::Fields<Armor>& f) {
    f.Field("brokenPieceList", &Armor::brokenPieceList);
}

void Armor::Awake() {
    poses_.clear();
    for (const auto& ref : brokenPieceList) {
        const engine::GameObject* piece = ref.get();
        // A missing fragment still gets a default pose, so that poses_ and brokenPieceList keep
        // matching indexes.
        poses_.push_back(piece ? Pose{piece->transform().localPosition(), piece->transform().localRotation(),
                                      piece->transform().localScale()}
                               : Pose{});
    }
}

void Armor::OnEnable() {
    burstPending_ = true;
}

void Armor::Update() {
    if (!burstPending_)
        return;
    burstPending_ = false;
    Burst();
}

void Armor::Burst() {
    const engine::Vector3 center = transform().position();
    for (std::size_t i = 0; i < brokenPieceList.size(); ++i) {
        engine::GameObject* piece = brokenPieceList[i].get();
        if (!piece)
            continue;
        engine::Transform& t = piece->transform();
        // A shrink still running from an earlier burst would work against the scale restored
        // below.
        engine::TransformTweens::KillTweens(t);
        if (i < poses_.size()) {
            t.SetLocalPosition(poses_[i].position);
            t.SetLocalRotation(poses_[i].rotation);
            t.SetLocalScale(poses_[i].scale);
        }
        piece->SetActive(true);
        if (auto* body = piece->GetComponent<engine::Rigidbody>()) {
            // Forces do not move a kinematic body, so this comes before the push; zeroing both
            // velocities drops motion left from an earlier burst.
            body->SetIsKinematic(false);
            body->SetVelocity(engine::Vector3::zero());
            body->SetAngularVelocity(engine::Vector3::zero());
            body->AddExplosionForce(engine::Random::Range(10.0f, 20.0f), center, 2,
                                    engine::Random::Range(1.0f, 1.5f), engine::ForceMode::VelocityChange);
            body->AddTorque(engine::Vector3::right() * 30.0f, engine::ForceMode::VelocityChange);
        }
        // The draw is between whole numbers, so fragments start shrinking after whole seconds.
        const float delay = static_cast<float>(engine::Random::Range(1, 3));
        engine::Ref<engine::GameObject> hold(piece);
        engine::TransformTweens::Scale(t, kShrunkScale, kShrinkSeconds).SetDelay(delay).OnComplete([hold] {
            // Looked up again when the shrink ends, as the fragment may be gone by then.
            if (engine::GameObject* p = hold.get())
                p->SetActive(false);
        });
    }
}
