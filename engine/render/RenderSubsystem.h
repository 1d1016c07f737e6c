#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFeature.h"

namespace engine {

class Camera;
class GameObject;
class Light;
class Material;
class MeshRenderer;
class Scene;

// What the last frame drew, for tests and the bench.
struct RenderStats {
    int cameras = 0;
    int renderers = 0; // visible renderer-material pairs summed over cameras
    int batches = 0;   // backend draw calls (x-ray second passes included)
    int skyboxes = 0;
    int culled = 0; // renderers outside a camera's view, summed over cameras
};

// Takes the live cameras and mesh renderers (they register themselves) each frame and draws them
// through the backend: cameras by depth, per camera opaque batches, the skybox where nothing
// was drawn, x-ray second passes, then transparent batches. Renderers sharing mesh, material and texture go
// into one instanced batch; a property block's "_Color" rides along per instance.
// Per camera, renderers whose bounds lie outside the view are skipped, opaque instances go
// near to far (the rasteriser then rejects hidden pixels before shading them) and transparent
// ones far to near; round primitives far away draw one of their coarser copies (Mesh::lods).
// Features' transparent draws (world-space canvases) go between the transparent batches by depth.
class RenderSubsystem : public EngineSubsystem {
public:
    explicit RenderSubsystem(RenderBackend& backend);

    // Framebuffer size and the game's viewport in it (the letterboxed canvas).
    void SetFramebuffer(int width, int height);
    void SetViewport(int x, int y, int width, int height);

    // Skybox of the active scene: the run-time override when set, else the material the
    // resolver returns for Scene::skybox (an asset id).
    void SetSkybox(std::shared_ptr<Material> material) { skybox_ = std::move(material); }
    const std::shared_ptr<Material>& skybox() const { return skybox_; }
    using SkyboxResolver = std::function<std::shared_ptr<Material>(const std::string& assetId)>;
    void SetSkyboxResolver(SkyboxResolver resolver) { resolver_ = std::move(resolver); }

    // Ambient term and the light used when no Light component is active.
    SceneLighting defaultLighting;

    // Features draw in the order added; the caller keeps them alive until removed.
    void AddFeature(RenderFeature* feature);
    void RemoveFeature(RenderFeature* feature);

    void Render() override;
    const RenderStats& stats() const { return stats_; }
    RenderBackend& backend() { return backend_; }

private:
    struct Item {
        MeshRenderer* renderer;
        const Mesh* mesh;
        int layer;
        Matrix4x4 model;
        Vector3 center; // world bounds
        Vector3 extents;
    };
    struct BatchKey {
        const Mesh* mesh;
        const Material* material;
        const Texture* texture;
        bool operator==(const BatchKey&) const = default;
    };
    struct BatchKeyHash {
        size_t operator()(const BatchKey& k) const;
    };
    struct Batch {
        BatchKey key;
        RenderPass pass;
        float depth; // of the instance that opened it (for transparent ones the farthest)
        std::vector<RenderInstance> instances;
    };

    void Collect();
    std::shared_ptr<Material> ActiveSkybox() const;
    void DrawCamera(const Camera& camera, const SceneLighting& lighting, const Material* sky);

    RenderBackend& backend_;
    int fbWidth_ = 1, fbHeight_ = 1;
    int vpX_ = 0, vpY_ = 0, vpWidth_ = 1, vpHeight_ = 1;
    bool viewportSet_ = false;
    std::shared_ptr<Material> skybox_;
    SkyboxResolver resolver_;
    RenderStats stats_;

    // Per-frame scratch, kept to avoid reallocating.
    std::vector<Camera*> cameras_;
    std::vector<Item> items_;
    Light* light_ = nullptr;
    std::vector<Batch> batches_;
    size_t batchCount_ = 0;
    std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex_;
    std::vector<size_t> order_;
    std::vector<std::pair<float, uint32_t>> visible_; // view depth, item index; near to far
    std::vector<std::pair<float, uint32_t>> farToNear_;
    std::vector<TransparentDraw> featureDraws_;
    std::vector<std::string> warned_;
    std::vector<RenderFeature*> features_;
};

} // namespace engine
