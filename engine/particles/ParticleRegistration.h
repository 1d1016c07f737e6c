#pragma once

namespace engine {
class ComponentRegistry;
// ParticleSystem for content files.
void RegisterParticleComponents(ComponentRegistry& registry);
} // namespace engine
