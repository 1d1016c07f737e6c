#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

// Headless backend: accepts every call, draws nothing, needs no GL. Counts what it was given
// so tests can see what a frame would have drawn.
class NullBackend final : public RenderBackend {
public:
    struct Counters {
        int frames = 0;
        int views = 0;
        int skyboxes = 0;
        int batches = 0;
        size_t instances = 0;
        int dynamicBatches = 0;
        size_t dynamicVertices = 0;
    };

    const char* name() const override { return "null"; }
    void BeginFrame(int, int) override { ++counters_.frames; }
    void BeginView(const RenderView&, const SceneLighting&) override { ++counters_.views; }
    void DrawSkybox(const Material&) override { ++counters_.skyboxes; }
    void Draw(const DrawBatch& batch) override {
        ++counters_.batches;
        counters_.instances += batch.count;
    }
    void DrawDynamic(const DynamicBatch& batch) override {
        ++counters_.dynamicBatches;
        counters_.dynamicVertices += batch.vertexCount;
    }
    void EndFrame() override {}
    const Counters& counters() const { return counters_; }

private:
    Counters counters_;
};

} // namespace engine
