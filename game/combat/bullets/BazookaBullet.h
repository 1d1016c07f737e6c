#pragma once

#include "game/combat/bullets/DestroyBullet.h"

// The bazooka rocket: an arched flight onto its target.
class BazookaBullet : public DestroyBullet {
public:
    void BulletTrajectory() override { ArchedTrajectory(); }
};
