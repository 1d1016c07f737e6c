#pragma once

#include "engine/core/Behaviour.h"

// Spins a bullet model about its own up axis.
class BulletRotation : public engine::Behaviour {};
