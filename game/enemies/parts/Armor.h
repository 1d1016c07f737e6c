#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// The broken version of an armour plate: its fragments burst away and shrink out of sight
// each time it appears.
class Armor : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Armor>& f);

    void Awake() override;
    // Bursts the fragments on the first frame after each enabling: their bodies join the
    // physics world only once their own objects are enabled, after this one.
    void OnEnable() override;

    std::vector<engine::Ref<engine::GameObject>> brokenPieceList;

    static constexpr float kShrunkScale = 0.08f;
    static constexpr float kShrinkSeconds = 1.0f;

private:
    // Where each fragment sits in the plate, so a plate spawned again from the pool bursts from
    // whole instead of from the hidden, shrunk fragments of its last life.
    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale;
    };
    std::vector<Pose> poses_;
    bool burstPending_ = false;

    void Update() override;
    void Burst();
};
