/*
 * Picks the material for a particle system, with one set in code winning over the content file's,
 * and makes a private copy on request.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/content/Fields.h"

namespace engine {

void ParticleSystemRenderer::Describe(Fields<ParticleSystemRenderer>& f) {
    f.Field("material", &ParticleSystemRenderer::materialAsset);
}

std::shared_ptr<Material> ParticleSystemRenderer::sharedMaterial() const {
    if (material_)
        return material_;
    if (!materialAsset.empty())
        if (MaterialAsset* m = materialAsset.get())
            return m->material;
    // Null is a normal result: material() then builds a default one.
    return nullptr;
}

void ParticleSystemRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Makes the next material() call copy again instead of changing the shared material just set.
    own_ = false;
}

Material& ParticleSystemRenderer::material() {
    if (!own_) {
        auto shared = sharedMaterial();
        material_ = shared ? std::make_shared<Material>(*shared)
                           : std::make_shared<Material>("Particles/Standard Unlit");
        material_->name += " (Instance)";
        own_ = true;
    }
    return *material_;
}

} // namespace engine
