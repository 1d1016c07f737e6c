#pragma once

namespace engine {
class ComponentRegistry;
class StateMachineBehaviourRegistry;
} // namespace engine
void RegisterEnemyComponents(engine::ComponentRegistry& registry);
// The animation state behaviours the characters' controllers may name.
void RegisterEnemyStateBehaviours(engine::StateMachineBehaviourRegistry& registry);
// Those types in a table of their own, for the loaders of the game's animation controllers.
const engine::StateMachineBehaviourRegistry& EnemyStateBehaviours();
