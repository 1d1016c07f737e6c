#pragma once

#include "engine/core/Behaviour.h"

// The camera rig that rides with the last bullet.
class BulletCameraController : public engine::Behaviour {};
