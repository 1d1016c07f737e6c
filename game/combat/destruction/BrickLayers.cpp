/*
 * Switches off two layer pairs, brick with brick and brick with ground, in the physics world it is
 * given.
 */
#include "game/combat/destruction/BrickLayers.h"

#include "engine/physics/PhysicsWorld.h"

void BrickLayers::Apply(engine::PhysicsWorld& world) {
    world.IgnoreLayerCollision(kBrickLayer, kBrickLayer, true);
    world.IgnoreLayerCollision(kBrickLayer, kGroundLayer, true);
}
