#pragma once

#include "engine/core/Engine.h"
#include "engine/core/HierarchyList.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class TextMesh;

// What an engine's scenes hold for drawing. The components keep it up to date themselves
// (they join when enabled on an active object and leave when disabled, deactivated or
// destroyed), so a frame visits only these instead of every object of every scene.
struct RenderRegistry {
    HierarchyList<Camera> cameras;
    HierarchyList<Light> lights;
    HierarchyList<MeshRenderer> meshes;
    HierarchyList<TextMesh> texts;

    static RenderRegistry& Of(Engine& engine) { return engine.Extension<RenderRegistry>(); }
    static RenderRegistry& Current() { return Of(Engine::Current()); }
};

} // namespace engine
