// Run with a display, e.g.: xvfb-run -a -s "-screen 0 1280x1024x24" ./render_bench
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/window/WindowRun.h"

namespace {

using namespace engine;

using Clock = std::chrono::steady_clock;

void AddMesh(Scene* scene, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& mat,
             const Vector3& pos, const Vector3& scale, const Vector3& euler = Vector3::zero()) {
    GameObject* go = GameObject::Create("Mesh", scene);
    go->transform().SetPosition(pos);
    go->transform().SetEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->sharedMesh = mesh;
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
}

std::shared_ptr<Material> Mat(const char* shader, const Color& c) {
    auto m = std::make_shared<Material>(shader);
    m->SetColor("_Color", c);
    return m;
}

// 24 brick buildings (1,536 bricks), 6 x-ray monsters of 4 capsule/sphere parts, 7 hostages,
// ground, sun and a gradient sky, seen from a sniper's spot.
int BuildLevel(Scene* scene, RenderSubsystem& renderer) {
    auto box = Mesh::CreateBox(Vector3::one());
    auto capsule = Mesh::CreateCapsule(0.5f, 2.0f);
    auto sphere = Mesh::CreateSphere(0.5f);
    auto plane = Mesh::CreatePlane(10, 10);
    auto brickA = Mat("Standard", Color(0.75f, 0.35f, 0.25f, 1));
    auto brickB = Mat("Standard", Color(0.65f, 0.3f, 0.22f, 1));
    auto monster = Mat("MossHeron/Standard (XRay)", Color(0.4f, 0.8f, 0.3f, 1));
    monster->SetColor("_XrayColor", Color(1, 0.2f, 0.2f, 0.8f));
    monster->SetFloat("_XRayIntensity", 1.0f);
    auto hostage = Mat("Standard", Color(0.9f, 0.8f, 0.4f, 1));
    int bricks = 0;
    for (int b = 0; b < 24; ++b) {
        const float bx = static_cast<float>(b % 6) * 9.0f - 22.5f;
        const float bz = static_cast<float>(b / 6) * 9.0f + 15.0f;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                for (int z = 0; z < 4; ++z) {
                    AddMesh(scene, box, (x + y + z) % 2 ? brickA : brickB,
                            {bx + static_cast<float>(x) * 1.05f, 0.5f + static_cast<float>(y) * 1.05f,
                             bz + static_cast<float>(z) * 1.05f},
                            Vector3::one());
                    ++bricks;
                }
    }
    for (int m = 0; m < 6; ++m) {
        const Vector3 base(static_cast<float>(m) * 8.0f - 20.0f, 0, 19.5f + static_cast<float>(m % 3) * 9.0f);
        AddMesh(scene, capsule, monster, base + Vector3(0, 1.2f, 0), {0.8f, 0.7f, 0.8f});
        AddMesh(scene, sphere, monster, base + Vector3(0, 2.4f, 0), {0.7f, 0.7f, 0.7f});
        AddMesh(scene, capsule, monster, base + Vector3(-0.6f, 1.4f, 0), {0.25f, 0.4f, 0.25f}, {0, 0, 30});
        AddMesh(scene, capsule, monster, base + Vector3(0.6f, 1.4f, 0), {0.25f, 0.4f, 0.25f}, {0, 0, -30});
    }
    for (int h = 0; h < 7; ++h)
        AddMesh(scene, capsule, hostage, {static_cast<float>(h) * 6.0f - 18.0f, 1.0f, 12.0f}, Vector3::one());
    AddMesh(scene, plane, Mat("Standard", Color(0.4f, 0.55f, 0.3f, 1)), {0, 0, 20}, {20, 1, 20});
    GameObject* sun = GameObject::Create("Sun", scene);
    sun->AddComponent<Light>();
    sun->transform().SetEulerAngles({50, -30, 0});
    GameObject* camGo = GameObject::Create("Main Camera", scene);
    camGo->transform().SetPosition({0, 12, -12});
    camGo->transform().LookAt(Vector3(0, 1, 25));
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 50;
    auto sky = std::make_shared<Material>("Skybox/Gradient");
    sky->SetColor("_TopColor", Color(0.3f, 0.55f, 0.95f, 1));
    sky->SetColor("_HorizonColor", Color(0.85f, 0.9f, 1, 1));
    sky->SetColor("_BottomColor", Color(0.5f, 0.45f, 0.4f, 1));
    renderer.SetSkybox(sky);
    return bricks;
}

WindowOptions BenchWindow() {
    WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.letterbox = false;
    o.vsync = false;
    o.resizable = false;
    return o;
}

void ReportCommon(benchmark::State& state) {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_rss_MiB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}

// One full frame (collect, draw, swap) of the level at 1280x720; reports the median.
void BM_LevelFrame(benchmark::State& state) {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Level");
    WindowRun run;
    const std::string error = run.Create(BenchWindow());
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int bricks = BuildLevel(scene, run.renderer());
    for (int i = 0; i < 5; ++i) { // warm up: uploads and shader variants
        run.PumpEvents(engine);
        run.renderer().Render();
        run.Present();
    }
    std::vector<double> frames;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        run.PumpEvents(engine);
        run.renderer().Render();
        run.Present();
        glFinish();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        frames.push_back(s);
        state.SetIterationTime(s);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames.empty() ? 0.0 : frames[frames.size() / 2] * 1000.0;
    state.counters["batches"] = run.renderer().stats().batches;
    state.counters["bricks"] = bricks;
    ReportCommon(state);
    state.SetLabel(run.glRenderer());
}
BENCHMARK(BM_LevelFrame)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// SDL start, window, ES 3 context, programs, level built and the first frame swapped.
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Engine engine;
        Scene* scene = engine.scenes().CreateScene("Level");
        WindowRun run;
        const std::string error = run.Create(BenchWindow());
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        BuildLevel(scene, run.renderer());
        run.PumpEvents(engine);
        run.renderer().Render();
        run.Present();
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    ReportCommon(state);
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
