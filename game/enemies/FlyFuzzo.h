#pragma once

#include "game/enemies/BaseEnemy.h"

// The flying monster with a jet pack; it drops bombs once that joins with the enemies.
class FlyFuzzo : public BaseEnemy {};
