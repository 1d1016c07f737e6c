/*
 * Ties each render component type to a name in the component registry.
 */
#include "engine/render/RenderRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

// The strings are what content refers to, so renaming one here would leave content that uses the
// old name without its component.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<ParticleSystemRenderer>("ParticleSystemRenderer");
    registry.Register<TextMesh>("TextMesh");
}

} // namespace engine
