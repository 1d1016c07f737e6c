// Run with a display for the window cases, e.g.: xvfb-run -a -s "-screen 0 1280x1024x24" ./ui_draw_bench
// A lobby-like canvas (background, top bar, level label, play button, side buttons with icons,
// a progress bar, a bottom bar of tabs, a page of gun cards with Chinese labels). Measures
// building its quads each frame (no GL), and a whole window frame with and without it. Also
// the headless cost of world-space health bars.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/WindowRun.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Adds a child whose anchors keep their defaults; pos is the offset from them and size the full
// size. Label() changes the anchors afterwards, which changes what the size means.
GameObject* Rect(GameObject* parent, const char* name, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    auto& rt = RectTransform::Of(*go);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return go;
}
// Stretches the text over its parent: with the anchors on the parent's corners, the zero sizeDelta
// passed to Rect() means exactly the parent's size.
void Label(GameObject* parent, const std::string& s, int size) {
    GameObject* go = Rect(parent, "Label", {0, 0}, {0, 0});
    auto& rt = *go->GetComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    auto* t = go->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
}
void Icon(GameObject* parent, Vector2 pos, Vector2 size) {
    auto* raw = Rect(parent, "Icon", pos, size)->AddComponent<RawImage>();
    // Only a name: each benchmark that builds the lobby registers a texture under it with
    // SetNamedTexture(). The uvRect picks a quarter of the width and height, so an icon samples
    // part of the texture as an atlas sprite would.
    raw->texture = "ui_atlas";
    raw->uvRect = {0.25f, 0.25f, 0.25f, 0.25f};
}

// About 60 graphics, 30 of them texts.
void BuildLobby(Scene* scene) {
    GameObject* canvas = GameObject::Create("Canvas", scene);
    RectTransform::Of(*canvas);
    canvas->AddComponent<Canvas>();
    Rect(canvas, "Backdrop", {0, 0}, {1080, 1920})->AddComponent<Image>()->color =
        Color(0.2f, 0.3f, 0.5f, 0.3f);
    GameObject* top = Rect(canvas, "Top", {0, 880}, {1080, 160});
    top->AddComponent<Image>()->color = Color(0, 0, 0, 0.4f);
    for (int i = 0; i < 3; ++i) {
        // Three slots centred at x = -360, 0 and 360, each 300 wide, so 60 units stay free between
        // them.
        GameObject* slot = Rect(top, "Counter", {-360.0f + 360.0f * static_cast<float>(i), 0}, {300, 100});
        slot->AddComponent<Image>();
        Icon(slot, {-110, 0}, {80, 80});
        Label(slot, std::to_string(1234 * (i + 1)), 44);
    }
    Label(Rect(canvas, "Level", {0, 650}, {700, 140}), "关卡 12", 96);
    GameObject* bar = Rect(canvas, "Progress", {0, 520}, {700, 40});
    bar->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
    auto* fill = Rect(bar, "Fill", {0, 0}, {700, 40})->AddComponent<Image>();
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    // Set on a Filled image as wide as the bar, so 0.6 stands for 420 of its 700 units.
    fill->SetFillAmount(0.6f);
    for (int i = 0; i < 6; ++i) {
        // The first three buttons form the left column and the rest the right one, with rows at y
        // = 300, 130 and -40. For i = 4 the position is (440, 130).
        GameObject* b =
            Rect(canvas, "Side", {i < 3 ? -440.0f : 440.0f, 300.0f - 170.0f * static_cast<float>(i % 3)},
                 {150, 150});
        b->AddComponent<Image>();
        Icon(b, {0, 15}, {90, 90});
        Label(Rect(b, "Caption", {0, -55}, {150, 40}), "收集 " + std::to_string(i), 28);
    }
    for (int i = 0; i < 6; ++i) {
        // A grid of three columns and two rows. The integer division i / 3 gives the row, so i = 4
        // lands in column 1, row 1, at (0, -550).
        GameObject* card =
            Rect(canvas, "Card",
                 {-340.0f + 340.0f * static_cast<float>(i % 3), -250.0f - 300.0f * static_cast<float>(i / 3)},
                 {300, 280});
        card->AddComponent<Image>()->color = Color(1, 1, 1, 0.9f);
        Icon(card, {0, 30}, {180, 180});
        Label(Rect(card, "Price", {0, -100}, {300, 60}), "免费 0/1", 40);
    }
    GameObject* play = Rect(canvas, "Play", {0, -850}, {500, 150});
    play->AddComponent<Image>()->color = Color(0.2f, 0.8f, 0.3f, 1);
    Label(play, "TAP TO PLAY", 64);
}

// Builds at 540x960, the same shape as the 1080x1920 backdrop at half the size. Every iteration
// repeats the build of an unchanged canvas.
void BM_UiBuildLobby(benchmark::State& state) {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Lobby");
    BuildLobby(scene);
    GlyphAtlas atlas;
    UiRenderer ui(atlas);
    // A blank texture made in memory stands behind the icons, so no image file is needed.
    ui.SetNamedTexture("ui_atlas", std::make_shared<Texture>(256, 256));
    ui.Build(540, 960); // glyphs rasterised once, outside the timing
    for (auto _ : state)
        ui.Build(540, 960);
    // Read after the loop, so the counters describe the last build; they show whether a change in
    // time comes from a change in the amount of work.
    state.counters["graphics"] = ui.stats().graphics;
    state.counters["quads"] = ui.stats().quads;
    state.counters["batches"] = ui.stats().batches;
}
BENCHMARK(BM_UiBuildLobby)->Unit(benchmark::kMicrosecond);

// Our side of world-space health bars (no GL): a headless frame of one camera with 0 or 8 bars,
// each a 200x40 canvas at scale 0.01 with a background and a fill, built and sorted per frame.
void BM_WorldBarsHeadlessFrame(benchmark::State& state) {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Level");
    GameObject* cam = GameObject::Create("Camera", scene);
    cam->transform().SetPosition({0, 12, -12});
    cam->transform().LookAt({0, 1, 25});
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* bar = GameObject::Create("HealthBar", scene);
        // Eight bars spread from x = -18 to 17 in steps of 5, at the same height and depth in
        // front of the camera.
        bar->transform().SetPosition({static_cast<float>(i) * 5.0f - 18.0f, 3.3f, 20.0f});
        bar->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        // At scale 0.01 the 200x40 canvas is 2 by 0.4 world units.
        RectTransform::Of(*bar).sizeDelta = {200, 40};
        bar->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        // k = 0 makes the background and k = 1 the fill, which has the same rect and is half full.
        for (int k = 0; k < 2; ++k) {
            Image* image = Rect(bar, k ? "Fill" : "Background", {0, 0}, {200, 40})->AddComponent<Image>();
            image->type = k ? ImageType::Filled : ImageType::Simple;
            image->fillMethod = FillMethod::Horizontal;
            image->SetFillAmount(0.5f);
        }
    }
    NullBackend backend;
    RenderSubsystem renderer(backend);
    renderer.SetFramebuffer(1280, 720);
    GlyphAtlas atlas;
    UiRenderer ui(atlas);
    // Registered by address, so ui must be alive for every Render() call below.
    renderer.AddFeature(&ui);
    // The first frame is rendered outside the timing, so one-off work does not count.
    renderer.Render();
    for (auto _ : state)
        renderer.Render();
    state.counters["bars_drawn"] = ui.worldStats().drawn;
    state.counters["bar_batches"] = ui.worldStats().batches;
}
// The case with no bars is the baseline: take its time from that of the eight bars and divide by 8
// for the cost of one bar.
BENCHMARK(BM_WorldBarsHeadlessFrame)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

// A window frame at `width` x `height` (letterboxed), the camera clearing to a colour, with
// the lobby canvas (arg 1) or without it (arg 0). Reports the median.
void BM_LobbyWindowFrame(benchmark::State& state) {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Lobby");
    WindowRun run;
    WindowOptions o;
    // The arguments are lobby on or off, then width, then height; range(0) is used further down.
    o.width = static_cast<int>(state.range(1));
    o.height = static_cast<int>(state.range(2));
    // With vsync on, a frame would wait for the display and the time would show the refresh rate
    // instead of the work.
    o.vsync = false;
    o.resizable = false;
    // An empty string means success. With no usable window the case is marked as skipped with the
    // error, and nothing after this point runs.
    const std::string error = run.Create(o);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameObject* cam = GameObject::Create("Camera", scene);
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    if (state.range(0))
        BuildLobby(scene);
    run.ui().SetNamedTexture("ui_atlas", std::make_shared<Texture>(256, 256));
    // Five untimed frames let first-use work, such as filling the glyph atlas, settle before
    // measuring.
    for (int i = 0; i < 5; ++i) {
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
        // GL may queue commands and return early. Waiting for them here charges the drawing to the
        // frame that asked for it, not to a later one.
        glFinish();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        // Stored after the clock was read, so growth of the vector is not measured. The same
        // seconds go to SetIterationTime(), which UseManualTime() below makes the reported time.
        frames.push_back(s);
        state.SetIterationTime(s);
    }
    std::sort(frames.begin(), frames.end());
    // Seconds become milliseconds here. With 150 iterations this is index 75 of the sorted times,
    // so a few slow frames barely move it, unlike the mean the library reports. A case with no
    // samples gives 0.
    state.counters["median_ms"] = frames.empty() ? 0.0 : frames[frames.size() / 2] * 1000.0;
    state.counters["ui_batches"] = run.ui().stats().batches;
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
    rusage ru{};
    // This is the peak of the whole process so far, so it also covers the cases that ran before
    // this one.
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_rss_MiB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_LobbyWindowFrame)
    ->Args({0, 540, 960})
    ->Args({1, 540, 960})
    ->Args({0, 1280, 720})
    ->Args({1, 1280, 720})
    ->UseManualTime()
    ->Iterations(150)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
