// Frame time of the renderer on a real window. Run under Xvfb with llvmpipe on every core:
//   LP_NUM_THREADS=$(nproc) xvfb-run -a -s "-screen 0 1280x1024x24" ./render_bench
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <time.h>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/TextMeshRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/WindowRun.h"

namespace {

using namespace engine;

using Clock = std::chrono::steady_clock;

constexpr int kUiLayer = 5;

GameObject* AddMesh(Scene* scene, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& mat,
                    const Vector3& pos, const Vector3& scale, const Vector3& euler = Vector3::zero(),
                    Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("Mesh", scene);
    if (parent)
        go->transform().SetParent(parent, false);
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->sharedMesh = mesh;
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    return go;
}

std::shared_ptr<Material> Mat(const char* shader, const Color& c) {
    auto m = std::make_shared<Material>(shader);
    m->SetColor("_Color", c);
    return m;
}

struct Meshes {
    std::shared_ptr<Mesh> box = Mesh::CreateBox(Vector3::one());
    std::shared_ptr<Mesh> capsule = Mesh::CreateCapsule(0.5f, 2.0f);
    std::shared_ptr<Mesh> sphere = Mesh::CreateSphere(0.5f);
    std::shared_ptr<Mesh> cylinder = Mesh::CreateCylinder(0.5f, 2.0f);
    std::shared_ptr<Mesh> plane = Mesh::CreatePlane(10, 10);
    std::shared_ptr<Mesh> quad = Mesh::CreateQuad(1, 1);
};

// A plush figure of 11 primitives (body, head, two eyes, two ears, two arms, two legs, a tail)
// under one root, as the game's prefabs are built.
void AddFigure(Scene* scene, const Meshes& m, const std::shared_ptr<Material>& mat, const Vector3& at,
               float yaw) {
    GameObject* root = GameObject::Create("Figure", scene);
    root->transform().SetPosition(at);
    root->transform().SetEulerAngles({0, yaw, 0});
    Transform* t = &root->transform();
    AddMesh(scene, m.capsule, mat, {0, 1.2f, 0}, {0.8f, 0.6f, 0.7f}, {}, t);
    AddMesh(scene, m.sphere, mat, {0, 2.3f, 0}, {0.8f, 0.8f, 0.8f}, {}, t);
    AddMesh(scene, m.sphere, mat, {-0.17f, 2.4f, -0.33f}, {0.15f, 0.15f, 0.15f}, {}, t);
    AddMesh(scene, m.sphere, mat, {0.17f, 2.4f, -0.33f}, {0.15f, 0.15f, 0.15f}, {}, t);
    AddMesh(scene, m.sphere, mat, {-0.3f, 2.7f, 0}, {0.25f, 0.3f, 0.15f}, {}, t);
    AddMesh(scene, m.sphere, mat, {0.3f, 2.7f, 0}, {0.25f, 0.3f, 0.15f}, {}, t);
    AddMesh(scene, m.capsule, mat, {-0.55f, 1.4f, 0}, {0.22f, 0.35f, 0.22f}, {0, 0, 30}, t);
    AddMesh(scene, m.capsule, mat, {0.55f, 1.4f, 0}, {0.22f, 0.35f, 0.22f}, {0, 0, -30}, t);
    AddMesh(scene, m.cylinder, mat, {-0.22f, 0.35f, 0}, {0.25f, 0.35f, 0.25f}, {}, t);
    AddMesh(scene, m.cylinder, mat, {0.22f, 0.35f, 0}, {0.25f, 0.35f, 0.25f}, {}, t);
    AddMesh(scene, m.sphere, mat, {0, 1.0f, 0.4f}, {0.2f, 0.2f, 0.2f}, {}, t);
}

// The in-game HUD or the lobby drawn by the real UI renderer (one canvas of images and texts,
// glyphs through the font atlas), plus particle-sized blended quads standing in for effects.
void AddUi(Scene* scene, bool lobby) {
    GameObject* canvasGo = GameObject::Create("Canvas", scene);
    RectTransform::Of(*canvasGo);
    canvasGo->AddComponent<Canvas>();
    auto add = [&](const char* name, Vector2 at, Vector2 size, Color color, const char* text) {
        GameObject* go = GameObject::Create(name, &canvasGo->transform());
        RectTransform& rt = RectTransform::Of(*go);
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        go->AddComponent<Image>()->color = color;
        if (!text)
            return;
        GameObject* label = GameObject::Create("Label", &go->transform());
        RectTransform& lr = RectTransform::Of(*label);
        lr.anchorMin = {0, 0};
        lr.anchorMax = {1, 1};
        lr.sizeDelta = {0, 0};
        Text* t = label->AddComponent<Text>();
        t->text = text;
        t->fontSize = 32;
        t->alignment = TextAnchor::MiddleCenter;
    };
    const Color panel(0.1f, 0.1f, 0.15f, 0.6f), button(1.0f, 0.8f, 0.2f, 0.9f);
    if (lobby) {
        add("Bottom", {0, -260}, {1280, 200}, panel, nullptr);
        add("Play", {0, -250}, {420, 120}, button, "PLAY");
        add("Damage", {-480, -250}, {160, 120}, button, "Lv. 3");
        add("Profit", {480, -250}, {160, 120}, button, "Lv. 2");
        add("Level", {0, 300}, {500, 80}, panel, "关卡 12");
        add("Coins", {-560, 320}, {120, 60}, button, "1250");
        add("Keys", {560, 320}, {120, 60}, button, "2/3");
        add("Gift", {0, 200}, {300, 60}, button, "免费 0/1");
    } else {
        add("Top", {0, 330}, {1280, 60}, panel, nullptr);
        add("Timer", {0, 330}, {160, 50}, button, "00:42");
        add("Kills", {-520, 330}, {200, 44}, button, "2/6");
        add("Casualties", {520, 330}, {200, 44}, button, "0/7");
        add("Scope", {520, -250}, {180, 180}, button, nullptr);
        add("Gun", {-520, -250}, {140, 140}, button, nullptr);
        add("Cross", {0, 0}, {40, 40}, button, nullptr);
        add("Pause", {-420, 330}, {60, 60}, button, "II");
    }
}

void AddParticleStandIns(Scene* scene, const Meshes& m, bool lobby) {
    if (lobby)
        return;
    auto spark = Mat("Particles/Standard Unlit", Color(1.0f, 0.5f, 0.2f, 0.7f));
    spark->renderQueue = Material::kTransparentQueue;
    for (int i = 0; i < 60; ++i) {
        const float a = static_cast<float>(i) * 0.7f;
        AddMesh(scene, m.quad, spark,
                {std::cos(a) * 1.5f - 4.0f, 1.5f + static_cast<float>(i % 7) * 0.3f, 22.0f},
                {0.4f, 0.4f, 0.4f});
    }
}

// A monster's health bar: a 200x40 world-space canvas at scale 0.01 over the head, a dark
// background and a red fill.
void AddHealthBar(Scene* scene, const Vector3& at, float fill) {
    GameObject* bar = GameObject::Create("HealthBar", scene);
    bar->transform().SetPosition(at);
    bar->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform::Of(*bar).sizeDelta = {200, 40};
    bar->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    auto stretched = [&](const char* name, Color color) {
        GameObject* go = GameObject::Create(name, &bar->transform());
        RectTransform& rt = RectTransform::Of(*go);
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        Image* image = go->AddComponent<Image>();
        image->color = color;
        return image;
    };
    stretched("Background", Color(0.15f, 0.15f, 0.15f, 0.8f));
    Image* image = stretched("Fill", Color(0.9f, 0.15f, 0.1f, 1));
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    image->SetFillAmount(fill);
}

struct Level {
    int bricks = 0;
    int renderers = 0;
};

// Ground, 24 brick buildings, sun and a gradient sky; in play also 6 x-ray monsters and 7
// hostages of 11 parts each, some of them behind the buildings. A building shows its bricks
// only once it breaks (before that the game draws its intact block), so `brokenBuildings`
// says how many stand as 64 bricks: 24 is every building down at once, the worst case.
// `healthBars` bars float over the monsters, then over the hostages.
Level BuildLevel(Scene* scene, RenderSubsystem& renderer, bool lobby, int brokenBuildings = 24,
                 int healthBars = 0) {
    Meshes m;
    Level level;
    auto brickA = Mat("Standard", Color(0.75f, 0.35f, 0.25f, 1));
    auto brickB = Mat("Standard", Color(0.65f, 0.3f, 0.22f, 1));
    for (int b = 0; b < 24; ++b) {
        const float bx = static_cast<float>(b % 6) * 9.0f - 22.5f;
        const float bz = static_cast<float>(b / 6) * 9.0f + 15.0f;
        if (b >= brokenBuildings) {
            AddMesh(scene, m.box, brickA, {bx + 1.575f, 2.1f, bz + 1.575f}, Vector3(4.2f, 4.2f, 4.2f));
            continue;
        }
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                for (int z = 0; z < 4; ++z) {
                    AddMesh(scene, m.box, (x + y + z) % 2 ? brickA : brickB,
                            {bx + static_cast<float>(x) * 1.05f, 0.5f + static_cast<float>(y) * 1.05f,
                             bz + static_cast<float>(z) * 1.05f},
                            Vector3::one());
                    ++level.bricks;
                }
    }
    AddMesh(scene, m.plane, Mat("Standard", Color(0.4f, 0.55f, 0.3f, 1)), {0, 0, 30}, {12, 1, 12});
    if (!lobby) {
        auto monster = Mat("MossHeron/Standard (XRay)", Color(0.4f, 0.8f, 0.3f, 1));
        monster->SetColor("_XrayColor", Color(1, 0.2f, 0.2f, 0.8f));
        monster->SetFloat("_XRayIntensity", 1.0f);
        for (int i = 0; i < 6; ++i)
            AddFigure(scene, m, monster,
                      {static_cast<float>(i) * 8.0f - 20.0f, 0, 19.5f + static_cast<float>(i % 3) * 9.0f},
                      static_cast<float>(i) * 40.0f);
        auto hostage = Mat("Standard", Color(0.9f, 0.8f, 0.4f, 1));
        for (int i = 0; i < 7; ++i)
            AddFigure(scene, m, hostage, {static_cast<float>(i) * 6.0f - 18.0f, 0, 12.0f}, 180.0f);
        for (int i = 0; i < healthBars; ++i) {
            const Vector3 over = i < 6 ? Vector3(static_cast<float>(i) * 8.0f - 20.0f, 3.3f,
                                                 19.5f + static_cast<float>(i % 3) * 9.0f)
                                       : Vector3(static_cast<float>(i - 6) * 6.0f - 18.0f, 3.3f, 12.0f);
            AddHealthBar(scene, over, 0.3f + 0.1f * static_cast<float>(i % 7));
        }
    }
    AddUi(scene, lobby);
    AddParticleStandIns(scene, m, lobby);
    GameObject* sun = GameObject::Create("Sun", scene);
    sun->AddComponent<Light>();
    sun->transform().SetEulerAngles({50, -30, 0});
    GameObject* camGo = GameObject::Create("Main Camera", scene);
    camGo->transform().SetPosition(lobby ? Vector3(0, 16, -20) : Vector3(0, 12, -12));
    camGo->transform().LookAt(Vector3(0, 1, 25));
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 50;
    cam->cullingMask = ~(1 << kUiLayer);
    auto sky = std::make_shared<Material>("Skybox/Gradient");
    sky->SetColor("_TopColor", Color(0.3f, 0.55f, 0.95f, 1));
    sky->SetColor("_HorizonColor", Color(0.85f, 0.9f, 1, 1));
    sky->SetColor("_BottomColor", Color(0.5f, 0.45f, 0.4f, 1));
    renderer.SetSkybox(sky);
    return level;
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
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.counters["lp_threads"] = threads ? std::atof(threads) : 0.0;
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2] * 1000.0;
}

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// CPU time of this thread or of the whole process: the work a frame costs, which a machine
// loaded by other programs stretches far less than the wall clock.
double CpuSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// One frame at 1280x720, split where llvmpipe splits it: Render() (our collection, GL calls,
// and llvmpipe's vertex shading and binning, all on this thread), glFinish (rasterising on
// LP_NUM_THREADS threads), then the swap (copy to the X server).
void RunFrames(benchmark::State& state, bool lobby, int brokenBuildings = 24, int healthBars = 0) {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene(lobby ? "Lobby" : "Level");
    WindowRun run;
    const std::string error = run.Create(BenchWindow());
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const Level level = BuildLevel(scene, run.renderer(), lobby, brokenBuildings, healthBars);
    for (int i = 0; i < 10; ++i) { // warm up: uploads and shader variants
        run.PumpEvents(engine);
        run.renderer().Render();
        run.Present();
    }
    // RENDER_BENCH_SHOTS=DIR keeps a picture of what was measured.
    if (const char* dir = std::getenv("RENDER_BENCH_SHOTS"))
        run.Screenshot(std::string(dir) + (lobby ? "/lobby.png" : "/level.png"));
    glFinish();
    std::vector<double> frames, submit, raster, present, mainCpu, allCpu;
    for (auto _ : state) {
        const double c0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), p0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto t0 = Clock::now();
        run.PumpEvents(engine);
        run.renderer().Render();
        const auto t1 = Clock::now();
        glFinish();
        const auto t2 = Clock::now();
        run.Present();
        glFinish();
        const auto t3 = Clock::now();
        mainCpu.push_back(CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - c0);
        allCpu.push_back(CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - p0);
        frames.push_back(Seconds(t0, t3));
        submit.push_back(Seconds(t0, t1));
        raster.push_back(Seconds(t1, t2));
        present.push_back(Seconds(t2, t3));
        state.SetIterationTime(Seconds(t0, t3));
    }
    state.counters["median_ms"] = Median(frames);
    state.counters["submit_ms"] = Median(submit);
    state.counters["raster_ms"] = Median(raster);
    state.counters["present_ms"] = Median(present);
    state.counters["main_cpu_ms"] = Median(mainCpu);
    state.counters["all_cpu_ms"] = Median(allCpu);
    state.counters["batches"] = run.renderer().stats().batches;
    state.counters["drawn"] = run.renderer().stats().renderers;
    state.counters["bricks"] = level.bricks;
    if (healthBars > 0) {
        state.counters["bars_drawn"] = run.ui().worldStats().drawn;
        state.counters["bar_batches"] = run.ui().worldStats().batches;
    }
    ReportCommon(state);
    state.SetLabel(run.glRenderer());
}

void BM_LevelFrame(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_LevelFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// The level as it is played: intact buildings as their blocks, two of them broken into bricks.
void BM_LevelFrameTwoBroken(benchmark::State& state) {
    RunFrames(state, false, 2);
}
BENCHMARK(BM_LevelFrameTwoBroken)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// The same with a health bar over each of 8 figures (world-space canvases).
void BM_LevelFrameTwoBrokenHealthBars(benchmark::State& state) {
    RunFrames(state, false, 2, 8);
}
BENCHMARK(BM_LevelFrameTwoBrokenHealthBars)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// A level just loaded behind the lobby: nothing is broken yet.
void BM_LobbyFrame(benchmark::State& state) {
    RunFrames(state, true, 0);
}
BENCHMARK(BM_LobbyFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// Our side of a frame with no GL (the null backend, as a headless run would draw): finding
// what to draw, culling, sorting and batching the meshes, particles, 3D text and canvases.
// Arg 0: the lobby (1) or the level with two buildings broken (0); arg 1: groups of objects
// that draw nothing (game logic, colliders, empty pivots), which a walk over the scene visits.
void BM_LevelHeadlessFrame(benchmark::State& state) {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Level");
    NullBackend backend;
    RenderSubsystem renderer(backend);
    renderer.SetFramebuffer(1280, 720);
    GlyphAtlas atlas;
    ParticleRenderer particles;
    TextMeshRenderer texts(atlas);
    UiRenderer ui(atlas);
    renderer.AddFeature(&particles);
    renderer.AddFeature(&texts);
    renderer.AddFeature(&ui);
    const bool lobby = state.range(0) != 0;
    BuildLevel(scene, renderer, lobby, lobby ? 0 : 2);
    for (int64_t i = 0; i < state.range(1); ++i) {
        GameObject* holder = GameObject::Create("Logic", scene);
        for (int k = 0; k < 3; ++k)
            GameObject::Create("Pivot", &holder->transform());
    }
    // Arg 2: an object moves in the hierarchy every frame (a shot brick handed to the debris).
    GameObject* moving = GameObject::Create("Moving", scene);
    GameObject* other = GameObject::Create("Other", scene);
    renderer.Render();
    for (auto _ : state) {
        if (state.range(2) != 0)
            moving->transform().SetParent(moving->transform().parent() ? nullptr : &other->transform());
        renderer.Render();
    }
    state.counters["drawn"] = renderer.stats().renderers;
    state.counters["ui_graphics"] = ui.stats().graphics;
}
BENCHMARK(BM_LevelHeadlessFrame)
    ->Args({1, 0, 0})
    ->Args({0, 0, 0})
    ->Args({1, 500, 0})
    ->Args({0, 500, 0})
    ->Args({0, 500, 1})
    ->Unit(benchmark::kMicrosecond);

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
        BuildLevel(scene, run.renderer(), false);
        run.PumpEvents(engine);
        run.renderer().Render();
        run.Present();
        glFinish();
        state.SetIterationTime(Seconds(t0, Clock::now()));
    }
    ReportCommon(state);
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
