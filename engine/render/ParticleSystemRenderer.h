#pragma once

#include <memory>

#include "engine/content/AssetRef.h"
#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"

namespace engine {

// How the particle system on the same object is drawn: camera-facing quads with the
// material's main texture, tinted by "_Color" (or "_TintColor") times each particle's colour.
// Without a material (or without this component) particles draw as soft white dots.
// sharedMaterial is shared with every other user; material() gives this renderer its own copy,
// which is how the emoji bubble swaps its texture at run time.
class ParticleSystemRenderer : public Behaviour {
public:
    static void Describe(Fields<ParticleSystemRenderer>& f);

    // The material file content names; used until code sets a material.
    AssetRef<MaterialAsset> materialAsset;

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own instance (copied from the shared one the first time).
    Material& material();

private:
    std::shared_ptr<Material> material_;
    bool own_ = false;
};

} // namespace engine
