#pragma once

#include "game/enemies/BaseEnemy.h"

// A small monster whose pose does not react to normal bullets.
class Green : public BaseEnemy {};
