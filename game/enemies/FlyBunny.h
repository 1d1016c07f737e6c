#pragma once

#include "game/enemies/FlyFuzzo.h"

// A flyer that looks like a bunny.
class FlyBunny : public FlyFuzzo {};
