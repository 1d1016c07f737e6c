/*
 * Draws live particle systems as camera-facing quads inside each camera's transparent pass.
 * BeginFrame lists the systems worth drawing, CollectTransparent offers one draw per listed system
 * for a camera, and DrawTransparent turns the draws it is handed back into textured triangles. The
 * id of a draw is an index into the frame's list, and the camera is remembered from the collect
 * step, so the three must run in that order.
 */
#include "engine/render/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color32.h"
#include "engine/particles/LiveParticleSystems.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr int kDot = 32;
} // namespace

ParticleRenderer::ParticleRenderer() {
    // White with a soft round edge: what a particle looks like until content gives it a texture.
    dot_ = std::make_shared<Texture>(kDot, kDot, Color32{255, 255, 255, 0});
    dot_->name = "default particle";
    dot_->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
            // Samples at the texel's centre and maps the square to -1..1: with 32 texels, x = 0
            // gives -0.96875 and x = 31 gives 0.96875.
            const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Solid out to two thirds of the radius, then a linear fade to nothing at the rim: d =
            // 0.8 gives 0.6, stored as 153.
            const float a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);
            dot_->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f))});
        }
}

void ParticleRenderer::BeginFrame() {
    stats_ = {};
    entries_.clear();
    Engine* engine = Engine::CurrentOrNull();
    if (!engine)
        return;
    for (const ParticleSystem* ps : LiveParticleSystems::Of(*engine).systems.Ordered(engine->scenes())) {
        // One system an object: the first one, as its renderer serves only that one.
        if (ps->particleCount() == 0 || ps->GetComponent<ParticleSystem>() != ps)
            continue;
        // Only a renderer that is present and disabled hides the system; r may stay null in the
        // entry.
        auto* r = ps->GetComponent<ParticleSystemRenderer>();
        if (!r || r->enabled())
            entries_.push_back({ps, r, ps->gameObject().layer()});
    }
}

void ParticleRenderer::CollectTransparent(const Camera& camera, const RenderView& view, const ViewFrustum&,
                                          std::vector<TransparentDraw>& out) {
    // DrawTransparent receives only a view, so the camera whose axes orient the quads is kept
    // here.
    camera_ = &camera;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!camera.DrawsLayer(e.layer))
            continue;
        // View depth of the system's origin, as meshes measure theirs.
        const Vector3 p = e.system->transform().position();
        const float depth =
            -(view.view.m20 * p.x + view.view.m21 * p.y + view.view.m22 * p.z + view.view.m23);
        out.push_back({depth, this, static_cast<uint32_t>(i)});
    }
}

void ParticleRenderer::DrawTransparent(const TransparentDraw* draws, size_t count, const RenderView& view,
                                       RenderBackend& backend) {
    if (!camera_)
        return;
    const Transform& ct = camera_->transform();
    const Vector3 eye = ct.position(), forward = ct.forward(), right = ct.right(), up = ct.up();
    DynamicBatch batch;
    batch.matrix = view.projection * view.view;
    batch.depthTest = true;
    vertices_.clear();
    indices_.clear();
    const Texture* current = nullptr;
    // Sends the quads gathered so far as one batch. The batch points into vertices_ and indices_,
    // which are emptied right after, so the backend has to be done with them when DrawDynamic
    // returns.
    auto flush = [&] {
        if (indices_.empty())
            return;
        batch.vertices = vertices_.data();
        batch.vertexCount = vertices_.size();
        batch.indices = indices_.data();
        batch.indexCount = indices_.size();
        batch.texture = current;
        backend.DrawDynamic(batch);
        ++stats_.batches;
        vertices_.clear();
        indices_.clear();
    };
    for (size_t d = 0; d < count; ++d) {
        if (draws[d].feature != this || draws[d].id >= entries_.size())
            continue;
        const Entry* e = &entries_[draws[d].id];
        std::shared_ptr<Material> mat = e->renderer ? e->renderer->sharedMaterial() : nullptr;
        std::shared_ptr<Texture> tex = mat ? mat->mainTexture() : nullptr;
        // A texture without any width counts as no texture.
        const Texture* use = tex && tex->width() > 0 ? tex.get() : dot_.get();
        const Color tint =
            mat ? (mat->HasProperty("_Color") ? mat->color() : mat->GetColor("_TintColor")) : Color::white();
        // The waiting quads belong to the old texture, so they go out before current changes.
        // Neighbouring systems with the same texture share a batch.
        if (use != current) {
            flush();
            current = use;
        }
        const auto& particles = e->system->particles();
        order_.clear();
        // Sorts indices by distance along the camera's forward axis, leaving the system's own
        // particle array untouched. Positions are taken as world space.
        for (size_t i = 0; i < particles.size(); ++i)
            order_.emplace_back(Vector3::Dot(particles[i].position - eye, forward), i);
        std::sort(order_.begin(), order_.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [depth, i] : order_) {
            const Particle& p = particles[i];
            // Written as a negated comparison so that a NaN size is skipped too.
            if (depth <= 0.0f || !(p.size > 0.0f))
                continue; // behind the camera or nothing to see
            // The tint is baked into the vertices, so systems with different tints can still share
            // a batch.
            const Color32 c(p.color * tint);
            if (c.a == 0)
                continue;
            // Half the size along each axis from the centre, so size 2 makes a quad 2 units wide.
            const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const auto base = static_cast<uint32_t>(vertices_.size());
            auto put = [&](const Vector3& q, float tu, float tv) {
                vertices_.push_back({q.x, q.y, q.z, tu, tv, c.r, c.g, c.b, c.a});
            };
            put(p.position - r - u, 0, 0);
            put(p.position - r + u, 0, 1);
            put(p.position + r + u, 1, 1);
            put(p.position + r - u, 1, 0);
            // Two triangles over the four corners just added: the second quad of a batch has base
            // 4 and gives 4, 5, 6 and 4, 6, 7.
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
                indices_.push_back(base + k);
            ++stats_.particles;
        }
        ++stats_.systems;
    }
    // Sends the last texture's quads, which no later change of texture would push out.
    flush();
}

} // namespace engine
