#include "game/combat/CameraController.h"
#include "game/combat/BulletCameraController.h"
#include "game/combat/PlayerController.h"
#include "game/combat/TimeController.h"
