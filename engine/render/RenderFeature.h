#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/ViewFrustum.h"

namespace engine {

class Camera;
class RenderFeature;

// A blended draw a feature puts into a camera's transparent pass, where it takes its place far
// to near among the transparent meshes.
struct TransparentDraw {
    float depth; // view depth, along the camera's forward
    RenderFeature* feature;
    uint32_t id; // the feature's own
};

// Drawing that rides along with the mesh path: particles, 3D text and world-space canvases in
// each camera's transparent pass, the overlay canvases over all cameras. Added to a
// RenderSubsystem, which calls it every frame.
class RenderFeature {
public:
    virtual ~RenderFeature() = default;
    // Once a frame, before any camera draws (collect what to draw here).
    virtual void BeginFrame() {}
    // Per camera, after its opaque meshes: what this feature draws in the transparent pass.
    virtual void CollectTransparent(const Camera&, const RenderView&, const ViewFrustum&,
                                    std::vector<TransparentDraw>&) {}
    // A run of this feature's draws from CollectTransparent, far to near, with nothing of
    // anyone else's between them (so they may share draw calls).
    virtual void DrawTransparent(const TransparentDraw*, size_t, const RenderView&, RenderBackend&) {}
    // After a camera's meshes, while its view is still bound.
    virtual void DrawCamera(const Camera&, const RenderView&, RenderBackend&) {}
    // After every camera, over the game viewport (`viewport` clears nothing).
    virtual void DrawOverlay(const RenderView&, RenderBackend&) {}
};

} // namespace engine
