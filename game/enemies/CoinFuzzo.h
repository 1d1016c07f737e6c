#pragma once

#include "game/enemies/BaseEnemy.h"

// A monster that pays out coins when it dies.
class CoinFuzzo : public BaseEnemy {};
