#pragma once

namespace engine {
class ComponentRegistry;
}
void RegisterEnemyComponents(engine::ComponentRegistry& registry);
