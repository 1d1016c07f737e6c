#pragma once

namespace engine {
class ComponentRegistry;
}
// Thrown objects, coins, armour fragments and the small property animators.
void RegisterPartComponents(engine::ComponentRegistry& registry);
