/*
 * Gives render tests a small scene to fill and a backend that stores draw requests instead of
 * drawing them. A test derives from RenderScene, adds cameras and meshes, passes a
 * RecordingBackend to a RenderSubsystem, renders, and then reads the recorded lists. BeginFrame
 * empties those lists, so they describe the latest frame only, while the frame counter keeps
 * growing.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"

namespace engine::test {

// A running engine with one empty scene, and helpers to put cameras and meshes in it.
class RenderScene : public ::testing::Test {
protected:
    Engine engine;
    // Initialised from engine, so engine has to stay declared above it.
    Scene* scene = engine.scenes().CreateScene("Test");

    Camera* AddCamera(const Vector3& position, const Vector3& lookAt, float depth = 0.0f,
                      const char* name = "Camera") {
        GameObject* go = GameObject::Create(name, scene);
        go->transform().SetPosition(position);
        // Comes after SetPosition because the direction depends on where the object stands: from
        // (0, 0, -10) to the origin it is +Z.
        go->transform().LookAt(lookAt);
        auto* cam = go->AddComponent<Camera>();
        cam->depth = depth;
        // A solid colour lets tests render without any sky; those that want one change the flag on
        // the returned camera.
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color::black();
        return cam;
    }

    MeshRenderer* AddMesh(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                          const Vector3& position, const Vector3& scale = Vector3::one(), int layer = 0,
                          const char* name = "Mesh") {
        GameObject* go = GameObject::Create(name, scene);
        go->transform().SetPosition(position);
        go->transform().SetLocalScale(scale);
        go->SetLayer(layer);
        go->AddComponent<MeshFilter>()->sharedMesh = mesh;
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        return r;
    }

    static std::shared_ptr<Material> Colored(const Color& c, const char* shader = "Standard") {
        auto m = std::make_shared<Material>(shader);
        m->SetColor("_Color", c);
        return m;
    }
};

// Records what the subsystem asked for, copying instance data out of the batches.
class RecordingBackend final : public RenderBackend {
public:
    struct Batch {
        // These pointers are borrowed and serve mainly for identity checks, so the test must keep
        // the objects alive while it reads the record.
        const Mesh* mesh;
        const Material* material;
        const Texture* texture;
        RenderPass pass;
        // Index into views, or -1 if a draw arrives before any BeginView.
        int view;
        std::vector<RenderInstance> instances;
    };
    struct Dynamic {
        const Texture* texture;
        bool depthTest;
        int view;
        Matrix4x4 matrix;
        std::vector<DynamicVertex> vertices;
        std::vector<uint32_t> indices;
    };
    std::vector<RenderView> views;
    std::vector<Batch> batches;
    std::vector<Dynamic> dynamics;
    std::vector<const Material*> skyboxes;
    std::vector<SceneLighting> lightings; // one per view
    // Draw calls in the order made: 'm' a mesh batch, 'd' a dynamic batch.
    std::string calls;
    int frames = 0;

    const char* name() const override { return "recording"; }
    void BeginFrame(int, int) override {
        ++frames;
        views.clear();
        batches.clear();
        skyboxes.clear();
        dynamics.clear();
        lightings.clear();
        calls.clear();
    }
    void BeginView(const RenderView& v, const SceneLighting& l) override {
        views.push_back(v);
        lightings.push_back(l);
    }
    // Stores the address, not a copy, so tests can compare it with their own material pointer.
    void DrawSkybox(const Material& m) override { skyboxes.push_back(&m); }
    void Draw(const DrawBatch& b) override {
        // Both kinds of draw append to one string, because their order relative to each other is
        // lost in the separate lists.
        calls += 'm';
        // The size is cast to int before subtracting, so after the third BeginView this gives 2,
        // and with no view it gives -1 instead of wrapping round.
        batches.push_back({b.mesh, b.material, b.texture, b.pass, static_cast<int>(views.size()) - 1,
                           std::vector<RenderInstance>(b.instances, b.instances + b.count)});
    }
    void DrawDynamic(const DynamicBatch& b) override {
        calls += 'd';
        // Vertices and indices are copied together, so the indices stay valid within this record's
        // own vertex list.
        dynamics.push_back({b.texture, b.depthTest, static_cast<int>(views.size()) - 1, b.matrix,
                            std::vector<DynamicVertex>(b.vertices, b.vertices + b.vertexCount),
                            std::vector<uint32_t>(b.indices, b.indices + b.indexCount)});
    }
    // Clears nothing, which leaves the lists readable after Render returns.
    void EndFrame() override {}
};

} // namespace engine::test
