#pragma once

#include "game/enemies/BaseEnemy.h"

// A small monster with a horn.
class Baby : public BaseEnemy {};
