#pragma once

#include <memory>

#include "game/combat/guns/BaseGun.h"
#include "game/combat/guns/IFire.h"
#include "game/data/GunTypeName.h"

// A three-shot special weapon: cannon, bazooka, plasma gun or bomber.
class DestroyGun : public BaseGun {
public:
    static void Describe(engine::Fields<DestroyGun>& f);

    GunTypeName destroyGunType = GunTypeName::Normal;

    std::unique_ptr<IFire> _fireAlg; // chosen from the type when the gun starts

    void Start() override;
    void Fire() override;
};
