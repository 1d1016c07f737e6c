#include "game/enemies/BaseEnemy.h"
#include "game/enemies/BaseHostage.h"
