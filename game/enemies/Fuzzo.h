#pragma once

#include "game/enemies/BaseEnemy.h"

// The plain monster.
class Fuzzo : public BaseEnemy {};
