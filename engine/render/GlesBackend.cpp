/*
 * Draws the scene with OpenGL ES 3. Init links the programs and makes the shared buffers; then
 * each frame runs BeginFrame, BeginView for each view followed by its draws, and EndFrame. Draw
 * uploads a mesh or texture when its version has changed, picks a program variant, and sends the
 * renderers' matrices and colours in groups through one uniform buffer. Uploads are stored on the
 * meshes and textures themselves, tagged with this backend's token. The GL calls need this
 * backend's context to be current.
 */
#include "engine/render/GlesBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/GlesDynamicPass.h"
#include "engine/render/GlesProgram.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Meshes are uploaded as kCopies copies side by side, each tagged with its copy number, and
// one draw covers up to that many renderers whose matrices sit in a uniform block. On llvmpipe
// this is far cheaper than hardware-style instancing, whose cost is per instance on one thread.
constexpr int kMaxCopies = 64;
// Caps the vertices spent on copies. A 24-vertex box could have 341 copies and is held to
// kMaxCopies, a 1000-vertex mesh gets 8, and one of more than 8192 vertices gets a single copy.
constexpr int kCopyVertexBudget = 8192;
// llvmpipe shades vertices and bins triangles on this thread, then rasterises the binned scene
// on its worker threads when flushed. Flushing every so many triangles lets the workers
// rasterise the first part of the frame while this thread bins the rest.
constexpr size_t kFlushTriangles = 8192;

// One vertex and one fragment source, compiled into variants by the defines in front:
// LIT lights per vertex (faces of the game's boxes are flat, and llvmpipe shades pixels on
// many threads but vertices on one, so fewer varyings beat per-pixel normals), TEXTURED
// samples the main texture (untextured materials skip the fetch), FLAT is the x-ray pass:
// position only, one colour. gl_Position is invariant so the x-ray pass lands on exactly the
// depths the normal pass wrote and GREATER fails on every visible pixel.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aCopy;
layout(std140) uniform Instances {
    mat4 uModel[64];
    vec4 uColor[64];
};
uniform mat4 uViewProj;
invariant gl_Position;
#ifdef TEXTURED
uniform vec4 uTexST;
out vec2 vUv;
#endif
#ifdef LIT
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifndef FLAT
out vec4 vColor;
#endif
void main() {
    int i = int(aCopy + 0.5);
    mat4 model = uModel[i];
    gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
#ifdef TEXTURED
    vUv = aUv * uTexST.xy + uTexST.zw;
#endif
#ifdef LIT
    vec3 n = normalize(mat3(model) * aNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vColor = vec4(uColor[i].rgb * (uAmbient + uLightColor * diffuse), uColor[i].a);
#elif !defined(FLAT)
    vColor = uColor[i];
#endif
}
)";

// Compiled with the same defines as kMeshVertex, so the inputs here must match its outputs under
// each define. With FLAT neither side declares vColor.
const char* kMeshFragment = R"(
precision mediump float;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#ifdef FLAT
uniform vec4 uFlat;
#else
in vec4 vColor;
#endif
out vec4 fragColor;
void main() {
#ifdef FLAT
    fragColor = uFlat;
#elif defined(TEXTURED)
    fragColor = texture(uTex, vUv) * vColor;
#else
    fragColor = vColor;
#endif
}
)";

// The view direction is linear across the screen (the far plane's w is the same everywhere),
// so it is worked out at the three corners instead of per pixel.
const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 d = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = d.xyz / d.w;
    gl_Position = vec4(p, 1.0, 1.0); // on the far plane: behind everything drawn before it
}
)";

// The exponent bends the fade away from the horizon. At height y = 0.25, exponent 1 mixes in 25%
// of the top colour, exponent 2 about 6%, and exponent 0.5 gives 50%.
const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDir;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform float uExponent;
out vec4 fragColor;
void main() {
    float y = normalize(vDir).y;
    vec4 c = y >= 0.0 ? mix(uHorizon, uTop, pow(y, uExponent)) : mix(uHorizon, uBottom, pow(-y, uExponent));
    fragColor = vec4(c.rgb, 1.0);
}
)";

// The GL side of one mesh, stored in the mesh's gpuData. The upload is reused only while `owner`
// matches the backend's token and `version` matches the mesh. `valid` remembers a failed check, so
// a broken mesh is not tested again until it changes.
struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0; // of one copy
    int copies = 1;
    unsigned version = 0;
    bool valid = false;
    const void* owner = nullptr;
};

// The GL side of one texture, kept in its gpuData and reused under the same owner and version test
// as GlMesh.
struct GlTexture {
    GLuint id = 0;
    unsigned version = 0;
    const void* owner = nullptr;
};

// One shape serves the mesh variants and the sky. A uniform that a program lacks keeps location
// -1, which GL ignores when set.
struct Program {
    GLuint id = 0;
    GLint viewProj = -1, texST = -1, tex = -1, lightDir = -1, lightColor = -1, ambient = -1, flat = -1;
    GLint invViewProj = -1, top = -1, horizon = -1, bottom = -1, exponent = -1;
    unsigned viewSerial = 0; // the view whose matrix and light this program holds
};

// With `defines`, both sources get the version line and those defines in front.
bool Link(Program& p, const char* vs, const char* fs, const char* name, std::string* error,
          const char* defines = nullptr) {
    std::string vsText = vs, fsText = fs;
    if (defines) {
        vsText = std::string("#version 300 es\n") + defines + vs;
        fsText = std::string("#version 300 es\n") + defines + fs;
    }
    p.id = LinkGlesProgram(vsText.c_str(), fsText.c_str(), name, error);
    if (!p.id)
        return false;
    // Ties the block to binding point 0, where Draw binds the instance buffer. The sky program has
    // no such block and skips this.
    const GLuint block = glGetUniformBlockIndex(p.id, "Instances");
    if (block != GL_INVALID_INDEX)
        glUniformBlockBinding(p.id, block, 0);
    auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.viewProj = u("uViewProj");
    p.texST = u("uTexST");
    p.tex = u("uTex");
    p.lightDir = u("uLightDir");
    p.lightColor = u("uLightColor");
    p.ambient = u("uAmbient");
    p.flat = u("uFlat");
    p.invViewProj = u("uInvViewProj");
    p.top = u("uTop");
    p.horizon = u("uHorizon");
    p.bottom = u("uBottom");
    p.exponent = u("uExponent");
    return true;
}

void Uniform(GLint loc, const Color& c) {
    if (loc >= 0)
        glUniform4f(loc, c.r, c.g, c.b, c.a);
}

} // namespace

struct GlesBackend::Impl {
    // Identity of this backend's context for uploads stored on meshes and textures; a mesh
    // drawn by a later backend uploads again, and a mesh outliving us frees nothing.
    std::shared_ptr<int> token = std::make_shared<int>(0);
    // Set only at the end of a successful Init. Until then DrawSkybox, Draw and DrawDynamic return
    // without drawing.
    bool ready = false;
    Program lit, litTextured, unlit, unlitTextured, flat, sky;
    // Counts views. BeginView raises it before any draw, so the first view is 1 and differs from
    // the 0 each program starts with.
    unsigned viewSerial = 0;
    size_t unflushedTriangles = 0;
    GLuint instanceUbo = 0;
    // Mirrors the shader's block: 64 matrices of 16 floats, then 64 colours of 4, 1280 floats in
    // all. The shader source spells out 64, so it must change together with kMaxCopies.
    std::vector<float> uboData = std::vector<float>(kMaxCopies * 20);
    GLuint skyVao = 0;
    // A 1x1 white texture that stands for "no texture". Draw compares against its id to choose an
    // untextured program.
    GLuint white = 0;
    RenderView view;
    SceneLighting lighting;
    Matrix4x4 viewProj;
    // Messages already logged, so a mesh that fails on every frame warns once.
    std::vector<std::string> warned;
    GlesDynamicPass dynamic;

    GlMesh* Upload(const Mesh& mesh);
    GLuint TextureId(const Texture* tex);
    void Warn(const std::string& message) {
        for (const auto& w : warned)
            if (w == message)
                return;
        warned.push_back(message);
        Debug::LogWarning(message);
    }
};

// Returns the mesh's GL buffers, uploading when they are absent, outdated or owned by another
// backend. Null means the mesh is not drawable. A new version refills the existing buffers instead
// of making new ones.
GlMesh* GlesBackend::Impl::Upload(const Mesh& mesh) {
    auto* gm = static_cast<GlMesh*>(mesh.gpuData.get());
    if (gm && gm->owner == token.get() && gm->version == mesh.version())
        return gm->valid ? gm : nullptr;
    if (!gm || gm->owner != token.get()) {
        std::weak_ptr<int> alive = token;
        auto* fresh = new GlMesh;
        fresh->owner = token.get();
        glGenVertexArrays(1, &fresh->vao);
        glGenBuffers(1, &fresh->vbo);
        glGenBuffers(1, &fresh->ibo);
        // The deleter holds only a weak reference to the token. If the mesh outlives the backend,
        // the lock fails and only the CPU struct is deleted.
        mesh.gpuData = std::shared_ptr<void>(fresh, [alive](void* p) {
            auto* m = static_cast<GlMesh*>(p);
            if (alive.lock()) {
                glDeleteVertexArrays(1, &m->vao);
                glDeleteBuffers(1, &m->vbo);
                glDeleteBuffers(1, &m->ibo);
            }
            delete m;
        });
        gm = fresh;
    }
    // Recorded before the validity check, so a failure is remembered for this version too.
    gm->version = mesh.version();
    std::string why;
    gm->valid = mesh.IsValid(&why);
    if (!gm->valid) {
        Warn("not drawn: " + why);
        return nullptr;
    }
    const size_t n = mesh.vertices.size();
    const int copies =
        std::clamp(kCopyVertexBudget / static_cast<int>(std::max<size_t>(n, 1)), 1, kMaxCopies);
    // Nine floats per vertex: position 3, normal 3, uv 2, copy number 1.
    std::vector<float> data(n * 9 * static_cast<size_t>(copies));
    std::vector<uint32_t> indices;
    indices.reserve(mesh.triangles.size() * static_cast<size_t>(copies));
    for (int c = 0; c < copies; ++c) {
        for (size_t i = 0; i < n; ++i) {
            float* d = &data[(static_cast<size_t>(c) * n + i) * 9];
            d[0] = mesh.vertices[i].x;
            d[1] = mesh.vertices[i].y;
            d[2] = mesh.vertices[i].z;
            d[3] = mesh.normals[i].x;
            d[4] = mesh.normals[i].y;
            d[5] = mesh.normals[i].z;
            d[6] = mesh.uv.empty() ? 0.0f : mesh.uv[i].x;
            d[7] = mesh.uv.empty() ? 0.0f : mesh.uv[i].y;
            d[8] = static_cast<float>(c);
        }
        // Each copy's indices are shifted to its own vertices: with 24 vertices, index 5 in copy 2
        // becomes 53. Copies lie one after another, so drawing the first n of them needs only a
        // longer index count.
        for (uint32_t t : mesh.triangles)
            indices.push_back(t + static_cast<uint32_t>(static_cast<size_t>(c) * n));
    }
    // The vertex array is bound first, because it records the attribute layout and the index
    // buffer set below.
    glBindVertexArray(gm->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gm->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    gm->copies = copies;
    // Kept for one copy; Draw multiplies it by the number of copies it uses.
    gm->indexCount = static_cast<GLsizei>(mesh.triangles.size());
    // Unbound so a later index buffer binding cannot replace the one recorded for this mesh.
    glBindVertexArray(0);
    return gm;
}

// Returns the GL texture for `tex`, uploading it again when its version changes. A null or empty
// texture gives the shared white one, so the result can be bound in any case.
GLuint GlesBackend::Impl::TextureId(const Texture* tex) {
    if (!tex || tex->width() <= 0 || tex->height() <= 0)
        return white;
    auto* gt = static_cast<GlTexture*>(tex->gpuData.get());
    if (gt && gt->owner == token.get() && gt->version == tex->version())
        return gt->id;
    if (!gt || gt->owner != token.get()) {
        std::weak_ptr<int> alive = token;
        auto* fresh = new GlTexture;
        fresh->owner = token.get();
        glGenTextures(1, &fresh->id);
        tex->gpuData = std::shared_ptr<void>(fresh, [alive](void* p) {
            auto* t = static_cast<GlTexture*>(p);
            if (alive.lock())
                glDeleteTextures(1, &t->id);
            delete t;
        });
        gt = fresh;
    }
    gt->version = tex->version();
    glBindTexture(GL_TEXTURE_2D, gt->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex->pixels().data());
    const GLint filter = tex->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = tex->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // No mipmaps are uploaded, and GL's default minifying filter needs them. Without this setting
    // the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return gt->id;
}

GlesBackend::GlesBackend() : impl_(std::make_unique<Impl>()) {}

GlesBackend::~GlesBackend() {
    // Buffers go with the context; just stop meshes from calling GL once we are gone.
    impl_->token.reset();
}

// Links the program variants first and stops at the first failure, leaving `ready` false. The sky
// sources carry their own version line, so they are linked without defines.
bool GlesBackend::Init(std::string* error) {
    if (!Link(impl_->lit, kMeshVertex, kMeshFragment, "Standard", error, "#define LIT 1\n") ||
        !Link(impl_->litTextured, kMeshVertex, kMeshFragment, "Standard", error,
              "#define LIT 1\n#define TEXTURED 1\n") ||
        !Link(impl_->unlit, kMeshVertex, kMeshFragment, "Unlit", error, "") ||
        !Link(impl_->unlitTextured, kMeshVertex, kMeshFragment, "Unlit", error, "#define TEXTURED 1\n") ||
        !Link(impl_->flat, kMeshVertex, kMeshFragment, "XRay", error, "#define FLAT 1\n") ||
        !Link(impl_->sky, kSkyVertex, kSkyFragment, "Skybox/Gradient", error) || !impl_->dynamic.Init(error))
        return false;
    glGenBuffers(1, &impl_->instanceUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, impl_->instanceUbo);
    // Only reserves the space; Draw fills the part it needs before each draw call.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(impl_->uboData.size() * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
    glGenVertexArrays(1, &impl_->skyVao);
    glGenTextures(1, &impl_->white);
    glBindTexture(GL_TEXTURE_2D, impl_->white);
    const unsigned char px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    impl_->ready = true;
    return true;
}

void GlesBackend::BeginFrame(int w, int h) {
    impl_->unflushedTriangles = 0;
    // A scissor left on would confine the clear to its rectangle, and a depth mask left off would
    // stop the depth clear. Both are therefore set before glClear.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The engine's world is left-handed; seen through the mirrored view, outside faces wind clockwise.
    glFrontFace(GL_CW);
}

void GlesBackend::BeginView(const RenderView& view, const SceneLighting& lighting) {
    impl_->view = view;
    impl_->lighting = lighting;
    impl_->viewProj = view.projection * view.view;
    // Makes each mesh program reload the view matrix and light the next time it is used.
    ++impl_->viewSerial;
    glViewport(view.x, view.y, view.width, view.height);
    // glClear ignores the viewport, so the scissor keeps the clear inside this view's rectangle.
    // It goes off again afterwards.
    glScissor(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    GLbitfield mask = 0;
    switch (view.clearFlags) {
    case CameraClearFlags::SolidColor:
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        mask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        break;
    case CameraClearFlags::Skybox:
    // Colour is left alone here; for Skybox the sky covers it when it is drawn.
    case CameraClearFlags::Depth:
        mask = GL_DEPTH_BUFFER_BIT;
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    if (mask)
        glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

void GlesBackend::DrawSkybox(const Material& m) {
    if (!impl_->ready)
        return;
    const Program& p = impl_->sky;
    glUseProgram(p.id);
    Matrix4x4 rotOnly = impl_->view.view;
    // Without the camera's position, unprojected points on the far plane are directions from the
    // eye, so the sky stays put as the camera moves.
    rotOnly.m03 = rotOnly.m13 = rotOnly.m23 = 0.0f;
    const Matrix4x4 inv = (impl_->view.projection * rotOnly).inverse();
    glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, &inv.m00);
    Uniform(p.top, m.GetColor("_TopColor", Color(0.35f, 0.6f, 0.95f, 1)));
    Uniform(p.horizon, m.GetColor("_HorizonColor", Color(0.85f, 0.9f, 0.95f, 1)));
    Uniform(p.bottom, m.GetColor("_BottomColor", Color(0.45f, 0.4f, 0.35f, 1)));
    // Kept above zero, because GLSL leaves pow(0, 0) undefined and the horizon has y = 0.
    glUniform1f(p.exponent, std::max(m.GetFloat("_Exponent", 1.0f), 0.01f));
    glEnable(GL_DEPTH_TEST);
    // The sky lies exactly at the cleared depth of 1, so it needs "less or equal"; a strict "less"
    // would reject it everywhere. It writes no depth.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // The sky triangle winds counter-clockwise, which the clockwise front face set in BeginFrame
    // would cull.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(impl_->skyVao);
    // The vertex shader makes the corners from the vertex number: (-1,-1), (3,-1) and (-1,3). One
    // oversized triangle covers the whole view without vertex data.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Draws one mesh and material for `count` renderers in a single pass. An incomplete or empty
// batch, or a mesh Upload refuses, is skipped. Depth and blend state are set per pass, so the
// result does not depend on the batch before.
void GlesBackend::Draw(const DrawBatch& b) {
    if (!impl_->ready || !b.mesh || !b.material || b.count == 0)
        return;
    GlMesh* gm = impl_->Upload(*b.mesh);
    if (!gm)
        return;
    const ShaderKind kind = b.material->shader().kind;
    const bool flat = b.pass == RenderPass::XRay;
    const GLuint texture = impl_->TextureId(b.texture);
    const bool textured = texture != impl_->white;
    const bool lit = kind != ShaderKind::Unlit;
    // The x-ray pass overrides the material's shader kind; otherwise lighting and texturing pick
    // one of four variants.
    Program& p = flat  ? impl_->flat
                 : lit ? (textured ? impl_->litTextured : impl_->lit)
                       : (textured ? impl_->unlitTextured : impl_->unlit);
    glUseProgram(p.id);
    // Matrix and light change once per view, not per batch.
    if (p.viewSerial != impl_->viewSerial) {
        p.viewSerial = impl_->viewSerial;
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &impl_->viewProj.m00);
        // The unlit and flat programs have no light uniforms, so their location is -1.
        if (p.lightDir >= 0) {
            const Vector3 d = impl_->lighting.direction.normalized();
            glUniform3f(p.lightDir, d.x, d.y, d.z);
            const Color& lc = impl_->lighting.color;
            const Color& am = impl_->lighting.ambient;
            glUniform3f(p.lightColor, lc.r, lc.g, lc.b);
            glUniform3f(p.ambient, am.r, am.g, am.b);
        }
    }
    if (textured) {
        // In the x-ray pass these locations are -1 and the calls do nothing.
        glUniform4f(p.texST, b.textureScale.x, b.textureScale.y, b.textureOffset.x, b.textureOffset.y);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(p.tex, 0);
    }
    if (flat) {
        // Intensity scales only the colour, since alpha is read again below. Colour (0.3, 0.6,
        // 1.0) with alpha 0.5 and intensity 2 gives (0.6, 1.2, 2.0), still with alpha 0.5.
        const Color x = b.material->GetColor("_XrayColor", Color(0.3f, 0.6f, 1.0f, 1.0f)) *
                        b.material->GetFloat("_XRayIntensity", 1.0f);
        glUniform4f(p.flat, x.r, x.g, x.b,
                    std::min(b.material->GetColor("_XrayColor", Color::white()).a, 1.0f));
    }
    glEnable(GL_DEPTH_TEST);
    switch (b.pass) {
    case RenderPass::Opaque:
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        break;
    case RenderPass::XRay:
        // Passes only behind what is already in the depth buffer, so whatever hides the object
        // must be drawn earlier. Depth is not written, which leaves the hiding surface in place
        // for later draws.
        glDepthFunc(GL_GREATER);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case RenderPass::Transparent:
        glDepthFunc(GL_LEQUAL);
        // Tested against depth but not written, so one transparent surface does not hide another
        // drawn later. Blending makes the batch order matter.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
    // This also binds the buffer to the general uniform target, which the glBufferSubData calls
    // below write to.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, impl_->instanceUbo);
    glBindVertexArray(gm->vao);
    float* ubo = impl_->uboData.data();
    // Each round draws as many renderers as the mesh has copies: 100 renderers with 64 copies take
    // two draws, of 64 and 36.
    for (size_t first = 0; first < b.count; first += static_cast<size_t>(gm->copies)) {
        const size_t n = std::min(b.count - first, static_cast<size_t>(gm->copies));
        // std140: 64 matrices, then 64 colours.
        for (size_t i = 0; i < n; ++i) {
            std::memcpy(ubo + i * 16, b.instances[first + i].model, 16 * sizeof(float));
            std::memcpy(ubo + kMaxCopies * 16 + i * 4, b.instances[first + i].color, 4 * sizeof(float));
        }
        // Only the n entries in use are sent. The colours start at a fixed offset of 4096 bytes,
        // after all 64 matrices, even when n is smaller.
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(n * 16 * sizeof(float)), ubo);
        glBufferSubData(GL_UNIFORM_BUFFER, kMaxCopies * 16 * sizeof(float),
                        static_cast<GLsizeiptr>(n * 4 * sizeof(float)), ubo + kMaxCopies * 16);
        glDrawElements(GL_TRIANGLES, gm->indexCount * static_cast<GLsizei>(n), GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDepthFunc(GL_LEQUAL);
    // Depth writes go back on after the x-ray and transparent passes; a later depth clear would
    // have no effect without them.
    glDepthMask(GL_TRUE);
    // Counted over all renderers in the batch: 700 boxes of 12 triangles make 8400, which passes
    // kFlushTriangles and flushes.
    impl_->unflushedTriangles += static_cast<size_t>(gm->indexCount / 3) * b.count;
    if (impl_->unflushedTriangles >= kFlushTriangles) {
        impl_->unflushedTriangles = 0;
        glFlush();
    }
}

void GlesBackend::DrawDynamic(const DynamicBatch& batch) {
    // The dynamic pass receives a resolved texture id, the white one when the batch has none.
    if (impl_->ready)
        impl_->dynamic.Draw(batch, impl_->TextureId(batch.texture));
}

// Leaves blending off and depth writes on, whatever pass was drawn last.
void GlesBackend::EndFrame() {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace engine
