#pragma once

#include "game/enemies/BaseEnemy.h"

// A monster wearing armour plates.
class ArmorFuzzo : public BaseEnemy {};
