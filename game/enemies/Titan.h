#pragma once

#include "game/enemies/BaseEnemy.h"

// The big monster that repaints itself on generated levels.
class Titan : public BaseEnemy {};
