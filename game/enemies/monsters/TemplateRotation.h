#pragma once

#include "engine/math/Quaternion.h"

namespace engine {
class Prefab;
}

// The rotation a template's root is authored with (identity when it has none or is missing):
// what a copy spawned "with the template's own rotation" takes.
engine::Quaternion TemplateRotation(const engine::Prefab* prefab);
