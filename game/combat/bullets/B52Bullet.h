#pragma once

#include "game/combat/bullets/DestroyBullet.h"

// The bomber. Its template flies itself (an animation); the code only smashes what it passes.
class B52Bullet : public DestroyBullet {};
