#pragma once

#include "game/combat/bullets/BaseBullet.h"

// The plasma gun's stand-in bullet: the shot is a ray, so it goes straight back to the pool.
class PlasmaBullet : public BaseBullet {};
