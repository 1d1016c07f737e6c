#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Canvas;
class GameObject;
class GlyphAtlas;
class Graphic;
class Image;
class RawImage;
class Text;
class Texture;
class Transform;

// Draws every active screen-space canvas over the cameras. Canvases go back to front by
// sortingOrder; inside one, objects draw in hierarchy order (a parent before its children,
// earlier siblings first), the reverse of the order hit tests take. The canvas's screen is
// mapped onto the game viewport, so a pointer position and the pixel under it agree.
// Graphics with one texture share a draw call where moving them together changes nothing on
// screen (no graphic in between overlaps); untextured images use the glyph atlas's white
// block, so they batch with text.
// World-space canvases are built with the same code once a frame, in their objects' space, and
// drawn by each camera that shows their layer and sees them, depth tested, in its transparent
// pass; neighbours in that pass with one texture share a draw call.
class UiRenderer : public RenderFeature {
public:
    struct Stats {
        int canvases = 0;
        int graphics = 0; // drawn (visible) graphics
        int quads = 0;    // quads, fill fans and glyphs
        int batches = 0;  // draw calls
    };
    struct WorldStats {
        int canvases = 0; // built this frame
        int graphics = 0;
        int quads = 0;
        int drawn = 0;   // canvases drawn, summed over cameras
        int culled = 0;  // outside a camera's view, summed over cameras
        int batches = 0; // draw calls
    };

    explicit UiRenderer(GlyphAtlas& atlas);

    // The screen the canvases lay out for, in pixels (the letterboxed reference canvas); the
    // same size the event system hands them.
    void SetScreenSize(const Vector2& size);
    Vector2 screenSize() const { return screenSize_; }

    // Textures by id for sprites and raw images. The default looks the id up as a content
    // texture in the Resources database. A missing texture draws white, with one message.
    using TextureResolver = std::function<std::shared_ptr<Texture>(const std::string& id)>;
    void SetTextureResolver(TextureResolver resolver);
    // Textures made at run time (render or video textures) under a name raw images can use;
    // checked before the resolver. Null removes the name.
    void SetNamedTexture(const std::string& name, std::shared_ptr<Texture> texture);

    // The overlay canvases of the last overlay build.
    const Stats& stats() const { return stats_; }
    const WorldStats& worldStats() const { return worldStats_; }

    void BeginFrame() override;
    void CollectTransparent(const Camera& camera, const RenderView& view, const ViewFrustum& frustum,
                            std::vector<TransparentDraw>& out) override;
    void DrawTransparent(const TransparentDraw* draws, size_t count, const RenderView& view,
                         RenderBackend& backend) override;
    void DrawOverlay(const RenderView& viewport, RenderBackend& backend) override;

    // Builds the frame's quads for a viewport of that many pixels without drawing them
    // (DrawOverlay does this and then draws). For tests and the bench.
    void Build(int viewportWidth, int viewportHeight);
    struct Batch {
        const Texture* texture;
        size_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<DynamicVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    struct Item {
        const Graphic* graphic;
        float alpha; // every canvas group above
    };
    // One world-space canvas's batches in worldBatches_, and its world bounds.
    struct WorldCanvas {
        int layer;
        size_t firstBatch, batchCount;
        Vector3 center, extents;
    };
    void CollectCanvases();
    void BuildOverlay(int viewportWidth, int viewportHeight);
    void BuildWorld();
    // Adds one canvas's graphics as commands; `clip` (screen units) drops images wholly outside it.
    // Returns the graphics that drew something.
    int AddCanvas(Canvas& canvas, const Rect* clip);
    // The canvas's live graphics in drawing order, each with the alpha of the groups above it,
    // and the tints selectables below the canvas give their target graphics.
    void CollectItems(Canvas& canvas);
    Color TintOf(const Graphic& g) const;
    // The outline around the control that has the pad or keyboard focus.
    void DrawFocusMarker(const Rect& rect);
    std::shared_ptr<Texture> Resolve(const std::string& id);

    void DrawImage(const Image& image, const Rect& rect, Color32 color);
    void DrawRawImage(const RawImage& raw, const Rect& rect, Color32 color);
    void DrawText(const Text& text, const Rect& rect, Color32 color, float alpha);
    // Quad corners in screen units, uv as a rect.
    void Quad(const Texture* texture, const Rect& r, const Rect& uv, Color32 color);
    void Fan(const Texture* texture, const Vector2& centre, const std::vector<Vector2>& ring, const Rect& r,
             const Rect& uv, Color32 color);
    void Reserve(const Texture* texture);
    void Vertex(float x, float y, float u, float v, Color32 c);
    // Regroups the commands into batches appended to the given buffers.
    void Merge(std::vector<DynamicVertex>& vertices, std::vector<uint32_t>& indices,
               std::vector<Batch>& batches);

    GlyphAtlas& atlas_;
    Vector2 screenSize_{1080.0f, 1920.0f};
    TextureResolver resolver_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> named_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> resolved_; // null: told once
    Stats stats_;
    WorldStats worldStats_;
    int quads_ = 0; // quads and fans added since the current build began

    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> worldCanvases_;
    bool worldBuilt_ = false;
    std::vector<Item> items_;
    std::vector<std::pair<const Graphic*, Color>> tints_;
    std::vector<Rect> focusRects_;                                          // canvas units
    std::unordered_map<const GameObject*, std::pair<float, bool>> groupOn_; // alpha, ignores parents
    float scale_ = 1.0f;      // screen units per canvas unit (the canvas scaler)
    float pixelScale_ = 1.0f; // framebuffer pixels per screen unit
    // Per graphic as built, then regrouped into batches.
    std::vector<DynamicVertex> parts_;
    std::vector<uint32_t> partIndices_;
    std::vector<Batch> commands_;
    bool newCommand_ = true;
    struct Group {
        const Texture* texture;
        std::vector<size_t> members;
    };
    std::vector<Group> groups_;
    std::vector<DynamicVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    std::vector<Rect> bounds_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<Vector2> ring_;
    // World canvases: built once a frame in world space, copied per camera in depth order.
    std::vector<WorldCanvas> world_;
    std::vector<DynamicVertex> worldVertices_;
    std::vector<uint32_t> worldIndices_;
    std::vector<Batch> worldBatches_;
    std::vector<DynamicVertex> drawVertices_;
    std::vector<uint32_t> drawIndices_;
};

} // namespace engine
