#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

namespace engine {

class Mesh;
class Material;
class Texture;

// One drawn copy of a mesh: its model matrix (column-major) and tint, in upload layout.
struct RenderInstance {
    float model[16];
    float color[4];
};

enum class RenderPass { Opaque, XRay, Transparent };

// One camera's slice of the frame, in framebuffer pixels (origin bottom-left).
struct RenderView {
    int x = 0, y = 0, width = 1, height = 1;
    Matrix4x4 view = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background = Color::black();
};

struct SceneLighting {
    Vector3 direction{0.3f, -1.0f, 0.5f}; // the way the light travels
    Color color = Color::white();
    Color ambient{0.35f, 0.35f, 0.4f, 1.0f};
};

// Instances of one mesh with one material and texture, drawn in one call where the backend can.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Texture* texture = nullptr; // null: white
    Vector2 textureOffset{0, 0};
    Vector2 textureScale{1, 1};
    RenderPass pass = RenderPass::Opaque;
    const RenderInstance* instances = nullptr;
    size_t count = 0;
};

// A vertex of geometry built each frame (UI quads, particles, text): position, texture
// coordinate, 8-bit colour.
struct DynamicVertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
};

// Triangles of dynamic vertices with one texture, alpha blended, never writing depth.
struct DynamicBatch {
    const DynamicVertex* vertices = nullptr;
    size_t vertexCount = 0;
    const uint32_t* indices = nullptr;
    size_t indexCount = 0;
    const Texture* texture = nullptr;         // null: white
    Matrix4x4 matrix = Matrix4x4::identity(); // positions to clip space
    bool depthTest = false;                   // against the current view's depth
};

// What RenderSubsystem draws through: OpenGL ES in a window, nothing headless.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // Clears the whole framebuffer (the letterbox bars stay black).
    virtual void BeginFrame(int framebufferWidth, int framebufferHeight) = 0;
    virtual void BeginView(const RenderView& view, const SceneLighting& lighting) = 0;
    virtual void DrawSkybox(const Material& material) = 0;
    virtual void Draw(const DrawBatch& batch) = 0;
    virtual void DrawDynamic(const DynamicBatch&) {}
    virtual void EndFrame() = 0;
};

} // namespace engine
