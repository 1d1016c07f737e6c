#include "game/audio/SoundManager.h"
