#pragma once

#include "engine/core/Behaviour.h"

// House decoration; rooms and items join with the house.
class HouseSystem : public engine::Behaviour {};
