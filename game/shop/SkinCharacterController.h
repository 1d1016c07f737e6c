#pragma once

#include "engine/core/Behaviour.h"

// Applies the equipped skins to the preview model.
class SkinCharacterController : public engine::Behaviour {};
