#pragma once

#include <memory>
#include <vector>

#include "engine/render/RenderFeature.h"

namespace engine {

class ParticleSystem;
class ParticleSystemRenderer;
class Texture;

// Draws every live particle system as camera-facing quads in each camera that shows its
// layer, after the camera's meshes: depth tested against them, blended, back to front.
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
    void DrawCamera(const Camera& camera, const RenderView& view, RenderBackend& backend) override;

private:
    struct Entry {
        const ParticleSystem* system;
        ParticleSystemRenderer* renderer;
        int layer;
        float depth; // along the current camera's forward
    };
    void Collect(class GameObject& go);

    std::shared_ptr<Texture> dot_;
    Stats stats_;
    std::vector<Entry> entries_;
    std::vector<std::pair<float, size_t>> order_;
    std::vector<DynamicVertex> vertices_;
    std::vector<uint32_t> indices_;
};

} // namespace engine
