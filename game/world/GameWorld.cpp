/*
 * Keeps the current world; an older one withdrawing late leaves its successor published.
 */
#include "game/world/GameWorld.h"

#include "engine/core/Object.h"

void GameWorld::Publish(engine::Object* owner, GameWorld* world) {
    owner_ = owner;
    world_ = world;
}

void GameWorld::Withdraw(const GameWorld* world) {
    if (world_ == world) {
        owner_.reset();
        world_ = nullptr;
    }
}
