#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

// OpenGL ES 3.0 backend. Needs a current ES 3 context (the window makes one) before Init and
// for every call after it. Meshes and textures upload on first use and again when changed.
class GlesBackend final : public RenderBackend {
public:
    GlesBackend();
    ~GlesBackend() override;
    GlesBackend(const GlesBackend&) = delete;
    GlesBackend& operator=(const GlesBackend&) = delete;

    // Compiles the programs. False with a message naming the shader and its log.
    bool Init(std::string* error);

    const char* name() const override { return "gles3"; }
    void BeginFrame(int framebufferWidth, int framebufferHeight) override;
    void BeginView(const RenderView& view, const SceneLighting& lighting) override;
    void DrawSkybox(const Material& material) override;
    void Draw(const DrawBatch& batch) override;
    void DrawDynamic(const DynamicBatch& batch) override;
    void EndFrame() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
