#pragma once

#include "game/combat/DestroyBullet.h"

// The cannon ball: an arched flight onto its target.
class CannonBullet : public DestroyBullet {};
