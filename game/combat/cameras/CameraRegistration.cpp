/*
 * Registers the three camera behaviours with the component registry, each under a string equal to
 * its class name.
 */
#include "game/combat/cameras/CameraRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/combat/cameras/BulletCameraController.h"
#include "game/combat/cameras/CameraController.h"
#include "game/combat/cameras/TimeController.h"

void RegisterCameraComponents(engine::ComponentRegistry& r) {
    r.Register<CameraController>("CameraController");
    r.Register<BulletCameraController>("BulletCameraController");
    r.Register<TimeController>("TimeController");
}
