#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;

// Drawing that rides along with the mesh path: particles and 3D text inside each camera,
// the UI canvases over all of them. Added to a RenderSubsystem, which calls it every frame.
class RenderFeature {
public:
    virtual ~RenderFeature() = default;
    // Once a frame, before any camera draws (collect what to draw here).
    virtual void BeginFrame() {}
    // After a camera's meshes, while its view is still bound.
    virtual void DrawCamera(const Camera&, const RenderView&, RenderBackend&) {}
    // After every camera, over the game viewport (`viewport` clears nothing).
    virtual void DrawOverlay(const RenderView&, RenderBackend&) {}
};

} // namespace engine
