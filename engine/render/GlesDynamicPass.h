#pragma once

#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

// The GL side of DynamicBatch: one program (texture x vertex colour) and streamed buffers.
// Needs the backend's current ES 3 context for Init and every Draw.
class GlesDynamicPass {
public:
    // Compiles the program; false with a message naming the shader and its log.
    bool Init(std::string* error);
    // Draws with `texture` (a GL texture name) bound; leaves culling and depth writes on, as
    // the mesh path expects them.
    void Draw(const DynamicBatch& batch, unsigned texture);

private:
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int matrix_ = -1, tex_ = -1;
};

} // namespace engine
