/*
 * Draws caller-built triangles, textured and tinted per vertex, from CPU arrays that are uploaded
 * afresh for each batch. Init links the program and records the vertex layout in a vertex array
 * object; until it has succeeded, Draw returns without touching GL. Draw sets its own blend, depth
 * and cull state, then turns culling, depth testing and depth writes back on.
 */
#include "engine/render/GlesDynamicPass.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "engine/render/GlesProgram.h"

namespace engine {

namespace {

constexpr const char* kName = "UI/Default";

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";

} // namespace

bool GlesDynamicPass::Init(std::string* error) {
    program_ = LinkGlesProgram(kVertex, kFragment, kName, error);
    if (!program_)
        return false;
    matrix_ = glGetUniformLocation(program_, "uMatrix");
    tex_ = glGetUniformLocation(program_, "uTex");

    GLuint ids[2] = {};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(2, ids);
    vbo_ = ids[0];
    ibo_ = ids[1];
    // The vertex array captures each attribute pointer along with the GL_ARRAY_BUFFER bound at
    // that call, so vbo_ must be bound first.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(DynamicVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DynamicVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DynamicVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so colour bytes reach the shader as 0..1: 255 becomes 1.0, 128 about 0.502.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(DynamicVertex, r)));
    // The index buffer binding belongs to the vertex array, so Draw gets ibo_ back just by binding
    // vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindVertexArray(0);
    return true;
}

void GlesDynamicPass::Draw(const DynamicBatch& b, unsigned texture) {
    if (!program_ || !b.vertices || !b.indices || b.vertexCount == 0 || b.indexCount == 0)
        return;
    glUseProgram(program_);
    glUniformMatrix4fv(matrix_, 1, GL_FALSE, &b.matrix.m00);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(tex_, 0);
    // Quads are built without regard to winding (mirrored fills, billboards).
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so coverage accumulates: 0.5 drawn over 0.5 gives 0.5 + 0.5
    // * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (b.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Blended triangles still test against depth when asked, but must not write it, or they would
    // hide what is drawn behind them later.
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    // Orphaned each draw, so the driver never waits on a buffer still in use.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertexCount * sizeof(DynamicVertex)), b.vertices,
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indexCount * sizeof(uint32_t)), b.indices,
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

} // namespace engine
