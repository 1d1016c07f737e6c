#include "game/house/HouseSystem.h"
