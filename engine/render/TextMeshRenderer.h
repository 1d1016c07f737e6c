#pragma once

#include <vector>

#include "engine/render/RenderFeature.h"
#include "engine/render/TextLayout.h"

namespace engine {

class GlyphAtlas;
class TextMesh;

// Draws the TextMesh components in each camera that shows their layer, in the camera's
// transparent pass: depth tested against its meshes, far to near among the other transparent
// draws. They share the glyph atlas, so texts next to each other in that order take one draw.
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
    void CollectTransparent(const Camera& camera, const RenderView& view, const ViewFrustum& frustum,
                            std::vector<TransparentDraw>& out) override;
    void DrawTransparent(const TransparentDraw* draws, size_t count, const RenderView& view,
                         RenderBackend& backend) override;

private:
    GlyphAtlas& atlas_;
    Stats stats_;
    std::vector<const TextMesh*> texts_;
    const Camera* camera_ = nullptr; // the one being drawn
    std::vector<GlyphQuad> glyphs_;
    std::vector<DynamicVertex> vertices_;
    std::vector<uint32_t> indices_;
};

} // namespace engine
