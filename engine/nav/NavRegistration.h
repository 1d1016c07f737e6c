#pragma once

namespace engine {
class ComponentRegistry;
// NavMeshAgent and NavMeshSource for content files.
void RegisterNavComponents(ComponentRegistry& registry);
} // namespace engine
