#pragma once

#include "engine/core/Behaviour.h"

// A monster. Behaviour joins with the enemies.
class BaseEnemy : public engine::Behaviour {};
