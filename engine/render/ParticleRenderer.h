#pragma once

#include <memory>
#include <vector>

#include "engine/render/RenderFeature.h"

namespace engine {

class ParticleSystem;
class ParticleSystemRenderer;
class Texture;

// Draws every live particle system as camera-facing quads in each camera that shows its
// layer, in the camera's transparent pass: depth tested against its meshes, blended, back to
// front among the other transparent draws (systems by their origin, particles inside one).
class ParticleRenderer : public RenderFeature {
public:
    struct Stats {
        int systems = 0;   // drawn, summed over cameras
        int particles = 0; // quads, summed over cameras
        int batches = 0;
    };

    ParticleRenderer();
    const Stats& stats() const { return stats_; }
    // The soft dot particles use when their material has no texture.
    const std::shared_ptr<Texture>& defaultTexture() const { return dot_; }

    void BeginFrame() override;
    void CollectTransparent(const Camera& camera, const RenderView& view, const ViewFrustum& frustum,
                            std::vector<TransparentDraw>& out) override;
    void DrawTransparent(const TransparentDraw* draws, size_t count, const RenderView& view,
                         RenderBackend& backend) override;

private:
    struct Entry {
        const ParticleSystem* system;
        ParticleSystemRenderer* renderer;
        int layer;
    };
    std::shared_ptr<Texture> dot_;
    Stats stats_;
    std::vector<Entry> entries_;
    const Camera* camera_ = nullptr; // the one being drawn
    std::vector<std::pair<float, size_t>> order_;
    std::vector<DynamicVertex> vertices_;
    std::vector<uint32_t> indices_;
};

} // namespace engine
