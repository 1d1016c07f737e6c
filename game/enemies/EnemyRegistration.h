#pragma once

namespace engine {
class ComponentRegistry;
class StateMachineBehaviourRegistry;
} // namespace engine
void RegisterEnemyComponents(engine::ComponentRegistry& registry);
// The animation state behaviours the characters' controllers may name.
void RegisterEnemyStateBehaviours(engine::StateMachineBehaviourRegistry& registry);
