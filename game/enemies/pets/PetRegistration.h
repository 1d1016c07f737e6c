#pragma once

namespace engine {
class ComponentRegistry;
class StateMachineBehaviourRegistry;
} // namespace engine

void RegisterPetComponents(engine::ComponentRegistry& registry);
// The animator state behaviours of the character rigs.
void RegisterPetStateBehaviours(engine::StateMachineBehaviourRegistry& registry);
