#pragma once

#include "game/enemies/BaseEnemy.h"

// A large monster with its own broken-limb clips.
class Mommy : public BaseEnemy {};
