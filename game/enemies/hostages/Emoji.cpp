/*
 * Finds the main camera once in Awake, then on each Update turns the bubble along the camera's
 * forward direction, if there is one.
 */
#include "game/enemies/hostages/Emoji.h"

#include "engine/content/Fields.h"
#include "engine/core/Transform.h"
#include "game/world/GameWorld.h"

void Emoji::Describe(engine::Fields<Emoji>&) {}

void Emoji::Awake() {
    if (GameWorld* world = GameWorld::Current())
        cameraMain = world->MainCamera();
}

void Emoji::Update() {
    if (cameraMain)
        transform().SetRotation(engine::Quaternion::LookRotation(cameraMain->transform().forward()));
}
