#pragma once

#include "game/combat/bullets/DestroyBullet.h"

// The cannon ball: an arched flight onto its target.
class CannonBullet : public DestroyBullet {
public:
    void BulletTrajectory() override { ArchedTrajectory(); }
};
