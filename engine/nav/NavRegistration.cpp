/*
 * Binds the three navigation components to the names that content files use, so renaming a string
 * here breaks content already written with it.
 */
#include "engine/nav/NavRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshRuntimeBake.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

void RegisterNavComponents(ComponentRegistry& registry) {
    registry.Register<NavMeshAgent>("NavMeshAgent");
    registry.Register<NavMeshSource>("NavMeshSource");
    registry.Register<NavMeshRuntimeBake>("NavMeshRuntimeBake");
}

} // namespace engine
