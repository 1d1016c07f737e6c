/*
 * Makes ParticleSystem known to a ComponentRegistry under the name used in content files.
 */
#include "engine/particles/ParticleRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

void RegisterParticleComponents(ComponentRegistry& registry) {
    registry.Register<ParticleSystem>("ParticleSystem");
}

} // namespace engine
