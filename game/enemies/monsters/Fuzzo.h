#pragma once

#include "game/enemies/monsters/BaseEnemy.h"

// The plain monster.
class Fuzzo : public BaseEnemy {};
