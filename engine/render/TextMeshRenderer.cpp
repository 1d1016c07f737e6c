/*
 * Draws the world texts as glyph quads in each camera's transparent pass. BeginFrame gathers the
 * non-empty texts, CollectTransparent offers them by depth with their index in that list as id,
 * and DrawTransparent turns the ids it gets back into one dynamic batch. The gathered pointers and
 * ids hold only until the next BeginFrame, so the texts must live that long. CollectTransparent
 * also stores the camera that DrawTransparent faces texts towards, so it must run first for each
 * camera.
 */
#include "engine/render/TextMeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/TextMesh.h"

namespace engine {

TextMeshRenderer::TextMeshRenderer(GlyphAtlas& atlas) : atlas_(atlas) {}

void TextMeshRenderer::BeginFrame() {
    stats_ = {};
    texts_.clear();
    atlas_.BeginFrame();
    Engine* engine = Engine::CurrentOrNull();
    if (!engine)
        return;
    for (const TextMesh* t : RenderRegistry::Of(*engine).texts.Ordered(engine->scenes()))
        if (!t->text.empty())
            texts_.push_back(t);
}

void TextMeshRenderer::CollectTransparent(const Camera& camera, const RenderView& view, const ViewFrustum&,
                                          std::vector<TransparentDraw>& out) {
    camera_ = &camera;
    for (size_t i = 0; i < texts_.size(); ++i) {
        const TextMesh* t = texts_[i];
        if (!camera.DrawsLayer(t->gameObject().layer()))
            continue;
        const Vector3 p = t->transform().position();
        // View space looks down -Z, so the sign is flipped: a text at view z -5 gets depth 5, and
        // one level with or behind the camera is left out.
        const float depth =
            -(view.view.m20 * p.x + view.view.m21 * p.y + view.view.m22 * p.z + view.view.m23);
        if (depth > 0.0f)
            out.push_back({depth, this, static_cast<uint32_t>(i)});
    }
}

void TextMeshRenderer::DrawTransparent(const TransparentDraw* draws, size_t count, const RenderView& view,
                                       RenderBackend& backend) {
    if (!camera_)
        return;
    const Transform& ct = camera_->transform();
    const Vector3 right = ct.right(), up = ct.up();
    vertices_.clear();
    indices_.clear();
    for (size_t d = 0; d < count; ++d) {
        // A draw of another feature, or an id past the gathered list, is passed over.
        if (draws[d].feature != this || draws[d].id >= texts_.size())
            continue;
        const TextMesh* t = texts_[draws[d].id];
        const float em = static_cast<float>(t->fontSize) * t->characterSize / 10.0f;
        // With the defaults em is 40 x 0.1 / 10 = 0.4 units. The negated test also rejects NaN.
        if (!(em > 0.0f) || !std::isfinite(em))
            continue;
        TextStyle style;
        style.fontSize = em;
        style.pixelSize = t->fontSize;
        style.anchor = t->anchor;
        style.lineAlignment = static_cast<TextAnchor>(static_cast<int>(t->alignment));
        style.lineSpacing = std::isfinite(t->lineSpacing) ? t->lineSpacing : 1.0f;
        style.richText = t->richText;
        style.color = Color32(t->color);
        style.alphaScale = std::clamp(t->color.a, 0.0f, 1.0f);
        glyphs_.clear();
        // The empty box at the origin makes the anchor place the block around the object's own
        // position; wrap and truncate stay off, so its zero size cuts nothing.
        if (TextLayout::Build(atlas_, t->text, style, Rect(0, 0, 0, 0), glyphs_) == 0)
            continue;
        const Transform& tt = t->transform();
        Matrix4x4 place;
        if (t->faceCamera) {
            const Vector3 s = tt.lossyScale();
            const Vector3 p = tt.position();
            const Vector3 x = right * s.x, y = up * s.y;
            place = Matrix4x4::identity();
            // The camera's right and up, scaled by the object, become the X and Y columns. The Z
            // column stays as it is because glyph corners have z 0.
            place(0, 0) = x.x, place(1, 0) = x.y, place(2, 0) = x.z;
            place(0, 1) = y.x, place(1, 1) = y.y, place(2, 1) = y.z;
            place(0, 3) = p.x, place(1, 3) = p.y, place(2, 3) = p.z;
        } else {
            place = tt.localToWorldMatrix();
        }
        for (const GlyphQuad& q : glyphs_) {
            const auto base = static_cast<uint32_t>(vertices_.size());
            auto put = [&](float x, float y, float u, float v) {
                const Vector4 w = place * Vector4(x, y, 0.0f, 1.0f);
                vertices_.push_back({w.x, w.y, w.z, u, v, q.color.r, q.color.g, q.color.b, q.color.a});
            };
            put(q.x0, q.y0, q.u0, q.v0);
            put(q.x0, q.y1, q.u0, q.v1);
            put(q.x1, q.y1, q.u1, q.v1);
            put(q.x1, q.y0, q.u1, q.v0);
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
                indices_.push_back(base + k);
            ++stats_.glyphs;
        }
        ++stats_.texts;
    }
    if (indices_.empty())
        return;
    DynamicBatch batch;
    batch.vertices = vertices_.data();
    batch.vertexCount = vertices_.size();
    batch.indices = indices_.data();
    batch.indexCount = indices_.size();
    batch.texture = atlas_.texture().get();
    // The vertices are already in world space, so the batch needs no model matrix and texts with
    // different transforms can share one draw.
    batch.matrix = view.projection * view.view;
    batch.depthTest = true;
    backend.DrawDynamic(batch);
    ++stats_.batches;
}

} // namespace engine
