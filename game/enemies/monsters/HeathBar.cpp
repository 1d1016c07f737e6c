#include "game/enemies/monsters/HeathBar.h"

#include "engine/content/Fields.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/world/GameWorld.h"

void HeathBar::Describe(engine::Fields<HeathBar>&) {}

void HeathBar::Awake() {
    if (const GameWorld* world = GameWorld::Current())
        cameraMain = world->MainCamera();
}

void HeathBar::Update() {
    // A bar made before the game's camera existed picks it up once there is one.
    if (!cameraMain)
        Awake();
    const engine::Camera* camera = cameraMain.get();
    if (!camera)
        return;
    transform().SetRotation(engine::Quaternion::LookRotation(-camera->transform().forward()));
}
