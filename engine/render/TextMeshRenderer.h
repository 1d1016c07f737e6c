#pragma once

#include <vector>

#include "engine/render/RenderFeature.h"
#include "engine/render/TextLayout.h"

namespace engine {

class GameObject;
class GlyphAtlas;
class TextMesh;

// Draws the TextMesh components in each camera that shows their layer, after the camera's
// meshes and depth tested against them, far texts first. All of them share the glyph atlas,
// so a camera's texts take one draw call.
class TextMeshRenderer : public RenderFeature {
public:
    struct Stats {
        int texts = 0;  // drawn, summed over cameras
        int glyphs = 0; // summed over cameras
        int batches = 0;
    };

    explicit TextMeshRenderer(GlyphAtlas& atlas);
    const Stats& stats() const { return stats_; }

    void BeginFrame() override;
    void DrawCamera(const Camera& camera, const RenderView& view, RenderBackend& backend) override;

private:
    void Collect(GameObject& go);

    GlyphAtlas& atlas_;
    Stats stats_;
    std::vector<const TextMesh*> texts_;
    std::vector<std::pair<float, const TextMesh*>> order_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<DynamicVertex> vertices_;
    std::vector<uint32_t> indices_;
};

} // namespace engine
