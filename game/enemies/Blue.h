#pragma once

#include "game/enemies/BaseEnemy.h"

// A monster with its own broken-limb clips.
class Blue : public BaseEnemy {};
