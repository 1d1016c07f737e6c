#pragma once

#include "game/enemies/BaseEnemy.h"

// A monster that holds a cymbal until its first throw.
class Bunny : public BaseEnemy {};
