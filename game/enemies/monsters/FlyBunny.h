#pragma once

#include "game/enemies/monsters/FlyFuzzo.h"

// A flyer that looks like a bunny.
class FlyBunny : public FlyFuzzo {};
