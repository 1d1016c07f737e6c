#pragma once

#include "engine/core/Behaviour.h"

// The intact block of a building: a monster falling into it swaps it for the broken version.
class Apartment : public engine::Behaviour {};
