/*
 * Turns off collisions between layer 6 and each of layers 10, 13 and 14.
 */
#include "game/enemies/parts/ThrownLayers.h"

#include "engine/physics/PhysicsWorld.h"

void ThrownLayers::Apply(engine::PhysicsWorld& world) {
    for (int monsterLayer : {kPartLayer, kRagdollLayer, kBodyPartLayer})
        world.IgnoreLayerCollision(kThrownLayer, monsterLayer, true);
}
