/*
 * Spins by elapsed time: a 0.01 second frame turns it -100 degrees.
 */
#include "game/combat/bullets/BulletRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void BulletRotation::Update() {
    transform().Rotate(engine::Vector3::up(), kDegreesPerSecond * engine::Time::deltaTime());
}
