#pragma once

#include "game/enemies/FlyFuzzo.h"

// A small flyer with a horn.
class FlyBaby : public FlyFuzzo {};
