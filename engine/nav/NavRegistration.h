#pragma once

namespace engine {
class ComponentRegistry;
// NavMeshAgent, NavMeshSource and NavMeshRuntimeBake for content files.
void RegisterNavComponents(ComponentRegistry& registry);
} // namespace engine
