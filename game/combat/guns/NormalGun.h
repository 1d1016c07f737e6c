#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "game/combat/guns/BaseGun.h"
#include "game/enemies/monsters/BaseEnemy.h"

// The sniper rifle: a ray decides the hit at once and a visible bullet flies along with it.
class NormalGun : public BaseGun {
public:
    static void Describe(engine::Fields<NormalGun>& f);

    // Impulse on a monster's hit body part, a frame after the hit.
    static constexpr float kHitImpulse = 250.0f;
    // Where the head-shot label appears, from the hit point.
    static constexpr engine::Vector3 kLabelOffset{0.0f, 5.0f, 3.0f};

    float shootForce = 0;
    // The weapon skins, one per shop item; only the equipped one is shown.
    std::vector<engine::Ref<engine::GameObject>> gunList;
    // The floating head-shot label.
    engine::AssetRef<engine::Prefab> x2Template;
    engine::AssetRef<engine::Prefab> bloodFx;
    engine::AssetRef<engine::Prefab> exploreFx;

    engine::Ref<BaseEnemy> m_enemy; // the monster of the last hit

    void Start() override { Init(); }

    // Shows the equipped weapon skin.
    void Init();
    void Fire() override;
    // Casts the shot's ray and applies what it hit.
    void CheckTargetToTakeDamage();
    // The hit's push on a monster that takes bullet effects: the part flies back, the body goes
    // limp and stiffens again.
    void DoBulletEffect(BaseEnemy& enemy);

    // The layers the rifle's ray never stops at.
    static int RayMask();

private:
    // The hit volume's name and body, kept past the damage (which may tear the part off).
    std::string hitName_;
    engine::Ref<engine::Rigidbody> hitBody_;

    void ShowHeadShotLabel(const engine::Vector3& at);
    engine::Routine PushAfterAFrame(engine::Ref<engine::Rigidbody> body, engine::Vector3 point,
                                    engine::Vector3 impulse);
};
