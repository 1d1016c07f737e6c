/*
 * Turns the current engine's cameras, lights and mesh renderers into backend calls, one frame per
 * Render. Collect gathers the cameras, one light and a world-space item per drawable mesh;
 * DrawCamera then culls those items for each camera, groups them into instanced batches and
 * submits opaque work, the sky and transparent work in that order. Features are called before the
 * cameras, within each transparent pass, after each camera's meshes and last as overlays. The
 * working lists are members reused between cameras and frames, so each is cleared before it is
 * filled.
 */
#include "engine/render/RenderSubsystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// Hashes the three addresses, not the contents. The shift drops low bits that tend to be alike in
// aligned addresses.
size_t RenderSubsystem::BatchKeyHash::operator()(const BatchKey& k) const {
    const auto a = reinterpret_cast<uintptr_t>(k.mesh);
    const auto b = reinterpret_cast<uintptr_t>(k.material);
    const auto c = reinterpret_cast<uintptr_t>(k.texture);
    return static_cast<size_t>((a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ (c >> 4));
}

RenderSubsystem::RenderSubsystem(RenderBackend& backend) : backend_(backend) {}

void RenderSubsystem::SetFramebuffer(int width, int height) {
    // At least 1 by 1, so a window reporting a size of zero still leaves a usable viewport.
    fbWidth_ = std::max(width, 1);
    fbHeight_ = std::max(height, 1);
    // The viewport follows the framebuffer until SetViewport has chosen one.
    if (!viewportSet_) {
        vpWidth_ = fbWidth_;
        vpHeight_ = fbHeight_;
    }
}

// After this call SetFramebuffer leaves the viewport alone, so the caller has to set it again when
// the window changes size.
void RenderSubsystem::SetViewport(int x, int y, int width, int height) {
    vpX_ = x;
    vpY_ = y;
    vpWidth_ = std::max(width, 1);
    vpHeight_ = std::max(height, 1);
    viewportSet_ = true;
}

// Null and repeated features are ignored; a repeat would be drawn twice. Only the pointer is
// stored, so a feature must be removed before it is destroyed. The order of adding is the order in
// which features are called.
void RenderSubsystem::AddFeature(RenderFeature* feature) {
    if (feature && std::find(features_.begin(), features_.end(), feature) == features_.end())
        features_.push_back(feature);
}

void RenderSubsystem::RemoveFeature(RenderFeature* feature) {
    std::erase(features_, feature);
}

// Clears the lists before looking for an engine, so without one the frame is simply empty. The
// items hold plain pointers into the scenes and serve this frame only.
void RenderSubsystem::Collect() {
    cameras_.clear();
    items_.clear();
    light_ = nullptr;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine)
        return;
    RenderRegistry& live = RenderRegistry::Of(*engine);
    SceneManager& scenes = engine->scenes();
    const auto& cameras = live.cameras.Ordered(scenes);
    // Sorts a copy, as the registry's list is in hierarchy order. Cameras of equal depth keep that
    // order, and higher depths draw later, over the lower ones.
    cameras_.assign(cameras.begin(), cameras.end());
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // One light is used: the first in hierarchy order.
    if (const auto& lights = live.lights.Ordered(scenes); !lights.empty())
        light_ = lights.front();
    for (MeshRenderer* r : live.meshes.Ordered(scenes)) {
        GameObject& go = r->gameObject();
        auto* filter = go.GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh)
            continue;
        const Matrix4x4 m = go.transform().localToWorldMatrix();
        const Bounds local = filter->sharedMesh->bounds();
        const Vector3& e = local.extents;
        // Half-size of the world-aligned box around the transformed local box. Absolute values
        // make every axis add to the reach: a unit-extent box turned 45 degrees about Y gets 0.707
        // + 0.707 = 1.414 in x and z, and still 1 in y.
        const Vector3 extents(std::abs(m.m00) * e.x + std::abs(m.m01) * e.y + std::abs(m.m02) * e.z,
                              std::abs(m.m10) * e.x + std::abs(m.m11) * e.y + std::abs(m.m12) * e.z,
                              std::abs(m.m20) * e.x + std::abs(m.m21) * e.y + std::abs(m.m22) * e.z);
        items_.push_back(
            {r, filter->sharedMesh.get(), go.layer(), m, m.MultiplyPoint3x4(local.center), extents});
    }
}

// A skybox set directly wins over the active scene's, which the resolver turns into a material.
// Null means there is no sky to draw.
std::shared_ptr<Material> RenderSubsystem::ActiveSkybox() const {
    if (skybox_)
        return skybox_;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !resolver_)
        return nullptr;
    Scene* active = engine->scenes().GetActiveScene();
    if (!active || active->skybox.empty())
        return nullptr;
    return resolver_(active->skybox);
}

void RenderSubsystem::Render() {
    Collect();
    stats_ = {};
    // A light replaces direction and colour; the ambient part always comes from defaultLighting.
    SceneLighting lighting = defaultLighting;
    if (light_) {
        lighting.direction = light_->transform().forward();
        lighting.color = light_->color * light_->intensity;
    }
    // Held for the whole frame, because DrawCamera gets only a plain pointer to it.
    const auto sky = ActiveSkybox();
    backend_.BeginFrame(fbWidth_, fbHeight_);
    for (RenderFeature* f : features_)
        f->BeginFrame();
    for (const Camera* cam : cameras_)
        DrawCamera(*cam, lighting, sky.get());
    // The matrices stay identity, so an overlay feature brings its own projection.
    RenderView overlay;
    overlay.x = vpX_;
    overlay.y = vpY_;
    overlay.width = vpWidth_;
    overlay.height = vpHeight_;
    overlay.clearFlags = CameraClearFlags::Nothing;
    for (RenderFeature* f : features_)
        f->DrawOverlay(overlay, backend_);
    backend_.EndFrame();
}

// Draws one camera from the collected items. The order of submission matters: later steps depend
// on the depth that earlier ones have written.
void RenderSubsystem::DrawCamera(const Camera& camera, const SceneLighting& lighting, const Material* sky) {
    ++stats_.cameras;
    RenderView view;
    const Rect r = camera.rect;
    const float rx = std::clamp(r.x, 0.0f, 1.0f), ry = std::clamp(r.y, 0.0f, 1.0f);
    // Width and height are cut to what is left beyond the corner. In a viewport 800 wide at 0, a
    // rect with x 0.5 and width 1 becomes 400 pixels starting at 400.
    const float rw = std::clamp(r.width, 0.0f, 1.0f - rx), rh = std::clamp(r.height, 0.0f, 1.0f - ry);
    view.x = vpX_ + static_cast<int>(std::lround(rx * static_cast<float>(vpWidth_)));
    view.y = vpY_ + static_cast<int>(std::lround(ry * static_cast<float>(vpHeight_)));
    view.width = static_cast<int>(std::lround(rw * static_cast<float>(vpWidth_)));
    view.height = static_cast<int>(std::lround(rh * static_cast<float>(vpHeight_)));
    // Nothing to draw into, and the aspect ratio below would divide by zero.
    if (view.width <= 0 || view.height <= 0)
        return;
    view.view = camera.worldToCameraMatrix();
    view.projection =
        camera.projectionMatrix(static_cast<float>(view.width) / static_cast<float>(view.height));
    view.clearFlags = camera.clearFlags;
    view.background = camera.backgroundColor;
    // Without a sky material the background colour is used. This also guarantees that sky is not
    // null where the skybox is drawn.
    if (view.clearFlags == CameraClearFlags::Skybox && !sky)
        view.clearFlags = CameraClearFlags::SolidColor;
    backend_.BeginView(view, lighting);

    batchIndex_.clear();
    // Empties only the batches the last camera used and keeps their storage for this one. It has
    // to happen before batchCount_ is reset.
    for (size_t i = 0; i < batchCount_; ++i)
        batches_[i].instances.clear();
    batchCount_ = 0;
    // Finds the batch for a key or opens the next free one. Use the returned reference at once,
    // since a later call may grow batches_.
    auto batchFor = [&](const BatchKey& key, RenderPass pass, float depth) -> Batch& {
        auto [it, inserted] = batchIndex_.try_emplace(key, batchCount_);
        if (inserted) {
            if (batchCount_ == batches_.size())
                batches_.emplace_back();
            batches_[batchCount_].key = key;
            batches_[batchCount_].pass = pass;
            // Depth comes from the instance that opens the batch; instances that join later don't
            // change it.
            batches_[batchCount_].depth = depth;
            ++batchCount_;
        }
        return batches_[it->second];
    };

    const ViewFrustum frustum = ViewFrustum::Of(view.projection * view.view);
    // Pixels per world unit at view depth 1 (orthographic: at any depth).
    const float pixelScale = 0.5f * static_cast<float>(view.height) * view.projection.m11;
    visible_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (!camera.DrawsLayer(item.layer))
            continue;
        // Counted per camera, so one object outside two cameras' views adds two.
        if (!frustum.Overlaps(item.center, item.extents)) {
            ++stats_.culled;
            continue;
        }
        // GL view space looks down -Z.
        const float depth = -(view.view.m20 * item.center.x + view.view.m21 * item.center.y +
                              view.view.m22 * item.center.z + view.view.m23);
        visible_.push_back({depth, static_cast<uint32_t>(i)});
    }
    // Opaque near to far; transparent far to near, in collection order where depths tie (UI
    // quads and particles side by side keep their order).
    std::sort(visible_.begin(), visible_.end());
    // Not a plain reversal, which would flip ties as well: items 1 and 2 at depth 5 and item 0 at
    // depth 9 come out as 0, 1, 2, where reversing would give 0, 2, 1.
    farToNear_.assign(visible_.begin(), visible_.end());
    std::stable_sort(farToNear_.begin(), farToNear_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    // Adds the item's materials that belong to the given pass. It runs once over each list, so a
    // mesh with both opaque and transparent slots is picked up by both runs.
    auto add = [&](float depth, uint32_t index, bool transparentPass) {
        const Item& item = items_[index];
        float pixelRadius = item.extents.magnitude() * pixelScale;
        // Example: a view 720 high with m11 = 2 has a scale of 720, so a radius of 1 at depth 10
        // covers 72 pixels. The floor keeps the division finite when the centre is level with the
        // camera or behind it.
        if (!camera.orthographic)
            pixelRadius /= std::max(depth, 1e-3f);
        const Mesh* mesh = &item.mesh->LodFor(pixelRadius);
        const MaterialPropertyBlock& block = item.renderer->propertyBlock();
        for (const auto& mat : item.renderer->sharedMaterials()) {
            // Empty slots, such as those left by a material that failed to load, draw nothing.
            if (!mat)
                continue;
            if (mat->shader().kind == ShaderKind::SkyGradient ||
                (mat->renderQueue >= Material::kTransparentQueue) != transparentPass)
                continue;
            // Remembers the shader name so the warning isn't repeated for every object and frame.
            if (!mat->shaderKnown() &&
                std::find(warned_.begin(), warned_.end(), mat->shaderName()) == warned_.end()) {
                warned_.push_back(mat->shaderName());
                Debug::LogWarning("unknown shader '" + mat->shaderName() + "' on material '" + mat->name +
                                  "': drawn with the standard shader");
            }
            // The property block overrides texture and tint without copying the material. Tint
            // travels with each instance, so differently tinted objects still share a batch; a
            // different texture splits them.
            const Texture* tex = block.texture() ? block.texture().get() : mat->mainTexture().get();
            const Color tint = block.color() ? *block.color() : mat->color();
            RenderInstance inst;
            // Relies on Matrix4x4 storing its 16 floats in the column-major order that
            // RenderInstance uses.
            std::memcpy(inst.model, &item.model, sizeof(inst.model));
            inst.color[0] = tint.r;
            inst.color[1] = tint.g;
            inst.color[2] = tint.b;
            inst.color[3] = tint.a;
            const BatchKey key{mesh, mat.get(), tex};
            const RenderPass pass = mat->renderQueue >= Material::kTransparentQueue ? RenderPass::Transparent
                                                                                    : RenderPass::Opaque;
            batchFor(key, pass, depth).instances.push_back(inst);
            // Counts one per material slot drawn, not one per object.
            ++stats_.renderers;
        }
    };
    for (const auto& [depth, index] : visible_)
        add(depth, index, false);
    for (const auto& [depth, index] : farToNear_)
        add(depth, index, true);

    // Sorts indices instead of the batches, so the instance arrays stay where they are.
    order_.clear();
    for (size_t i = 0; i < batchCount_; ++i)
        order_.push_back(i);
    // Opaque first (grouped by shader to save program switches), then transparent.
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        const Batch& x = batches_[a];
        const Batch& y = batches_[b];
        if (x.pass != y.pass)
            return x.pass < y.pass;
        return static_cast<int>(x.key.material->shader().kind) <
               static_cast<int>(y.key.material->shader().kind);
    });
    // The pass is a parameter because an x-ray batch is submitted twice, under different passes.
    // The instance pointer stays valid until the next camera clears the batch.
    auto submit = [&](const Batch& b, RenderPass pass) {
        DrawBatch d;
        d.mesh = b.key.mesh;
        d.material = b.key.material;
        d.texture = b.key.texture;
        d.textureOffset = b.key.material->mainTextureOffset();
        d.textureScale = b.key.material->mainTextureScale();
        d.pass = pass;
        d.instances = b.instances.data();
        d.count = b.instances.size();
        backend_.Draw(d);
        ++stats_.batches;
    };
    // An x-ray material in the transparent queue doesn't count here and is drawn once, as an
    // ordinary transparent batch.
    auto isXRay = [&](size_t i) {
        return batches_[i].pass == RenderPass::Opaque &&
               batches_[i].key.material->shader().kind == ShaderKind::XRay;
    };
    for (size_t i : order_)
        if (batches_[i].pass == RenderPass::Opaque && !isXRay(i))
            submit(batches_[i], RenderPass::Opaque);
    // Hidden parts of x-ray models, once every other occluder has written depth but before the
    // models themselves: a model's own pieces never mark each other as hidden.
    for (size_t i : order_)
        if (isXRay(i))
            submit(batches_[i], RenderPass::XRay);
    for (size_t i : order_)
        if (isXRay(i))
            submit(batches_[i], RenderPass::Opaque);
    // The sky after opaque geometry, only where nothing was drawn: the software rasteriser
    // then shades each covered pixel once instead of twice.
    if (view.clearFlags == CameraClearFlags::Skybox) {
        backend_.DrawSkybox(*sky);
        ++stats_.skyboxes;
    }
    featureDraws_.clear();
    for (RenderFeature* f : features_)
        f->CollectTransparent(camera, view, frustum, featureDraws_);
    // A NaN depth would break the ordering that the sort needs, and an infinite one could slip
    // past the thresholds below.
    std::erase_if(featureDraws_, [](const TransparentDraw& d) { return !std::isfinite(d.depth); });
    // Far to near; on a tie the mesh batch first, then features in the order they were added.
    std::stable_sort(featureDraws_.begin(), featureDraws_.end(),
                     [](const TransparentDraw& a, const TransparentDraw& b) { return a.depth > b.depth; });
    // This position carries over between the calls below, so each feature draw is handed out once.
    size_t nextDraw = 0;
    auto drawFeaturesFartherThan = [&](float depth) {
        while (nextDraw < featureDraws_.size() && featureDraws_[nextDraw].depth > depth) {
            // Extends the run while feature and threshold allow. With threshold 5 and draws A9,
            // A8, B7, A6, A3, the calls are A with two, B with one and A with one; A3 waits for a
            // later call.
            size_t end = nextDraw + 1;
            while (end < featureDraws_.size() && featureDraws_[end].depth > depth &&
                   featureDraws_[end].feature == featureDraws_[nextDraw].feature)
                ++end;
            featureDraws_[nextDraw].feature->DrawTransparent(&featureDraws_[nextDraw], end - nextDraw, view,
                                                             backend_);
            nextDraw = end;
        }
    };
    for (size_t i : order_)
        if (batches_[i].pass == RenderPass::Transparent) {
            drawFeaturesFartherThan(batches_[i].depth);
            submit(batches_[i], RenderPass::Transparent);
        }
    // Every remaining depth is finite and so above this threshold, which sends out all the draws
    // still waiting, even when there were no transparent meshes.
    drawFeaturesFartherThan(-INFINITY);
    for (RenderFeature* f : features_)
        f->DrawCamera(camera, view, backend_);
}

} // namespace engine
