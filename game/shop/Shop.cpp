#include "game/shop/SkinCharacterController.h"
