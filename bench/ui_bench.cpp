// A lobby-sized screen: panels of buttons with labels under one canvas. Measures what a frame
// pays for the UI when nothing moved (cached layout), a raycast, and a tap routed to a button.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// The click listeners added by Build() hold a reference to this object, so it must stay in place
// for as long as buttons can be tapped. `last` ends up as button 9 of the last panel, the target
// of the raycast and tap cases.
struct Screen {
    std::vector<RectTransform*> rects;
    GameObject* canvas = nullptr;
    Button* last = nullptr;
    int clicks = 0;
};

// `panels` panels of 10 buttons, each button with a label child.
void Build(Screen& s, int panels) {
    s.canvas = GameObject::Create("Canvas");
    s.rects.push_back(&RectTransform::Of(*s.canvas));
    s.canvas->AddComponent<Canvas>();
    for (int p = 0; p < panels; ++p) {
        GameObject* panel = GameObject::Create("Panel" + std::to_string(p), &s.canvas->transform());
        auto& prt = RectTransform::Of(*panel);
        prt.anchorMin = {0, 0};
        prt.anchorMax = {1, 1};
        // With the anchors on the parent's corners, sizeDelta is relative to the parent's size:
        // the panel is 40 units smaller each way. That leaves the margin BM_RaycastMiss aims at.
        prt.sizeDelta = {-40, -40};
        panel->AddComponent<Image>();
        s.rects.push_back(&prt);
        for (int b = 0; b < 10; ++b) {
            GameObject* button = GameObject::Create("Button" + std::to_string(b), &panel->transform());
            auto& brt = RectTransform::Of(*button);
            // Rows run from -400 to 320 in steps of 80; at a height of 70 that leaves a gap of 10
            // between buttons.
            brt.anchoredPosition = {0.0f, -400.0f + 80.0f * static_cast<float>(b)};
            brt.sizeDelta = {600, 70};
            button->AddComponent<Image>();
            s.last = button->AddComponent<Button>();
            s.last->onClick.AddListener([&s] { ++s.clicks; });
            GameObject* label = GameObject::Create("Label", &button->transform());
            auto& lrt = RectTransform::Of(*label);
            lrt.anchorMin = {0, 0};
            lrt.anchorMax = {1, 1};
            lrt.sizeDelta = {0, 0};
            // The label covers its whole button, so it is taken out of raycasts and leaves the hit
            // to the button's own Image.
            label->AddComponent<Text>()->raycastTarget = false;
            s.rects.push_back(&brt);
            s.rects.push_back(&lrt);
        }
    }
}

// One iteration reads every rect, so the time is for the whole screen: 1 canvas plus 21 per panel
// (the panel, 10 buttons, 10 labels), which is 22 rects for one panel and 211 for ten.
void BM_LayoutCached(benchmark::State& state) {
    Engine engine;
    Screen s;
    Build(s, static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (RectTransform* rt : s.rects)
            benchmark::DoNotOptimize(rt->worldRect());
    state.counters["rects"] = static_cast<double>(s.rects.size());
}
BENCHMARK(BM_LayoutCached)->Arg(1)->Arg(10);

void BM_Raycast(benchmark::State& state) {
    Engine engine;
    EventSystem events(engine);
    Screen s;
    Build(s, static_cast<int>(state.range(0)));
    // Worked out once before the loop, so only the raycast itself is timed.
    const Vector2 point = s.last->GetComponent<RectTransform>()->worldRect().center();
    for (auto _ : state)
        benchmark::DoNotOptimize(events.RaycastTop(point));
}
BENCHMARK(BM_Raycast)->Arg(1)->Arg(10);

// A point in the margin no graphic covers: the whole tree is walked.
void BM_RaycastMiss(benchmark::State& state) {
    Engine engine;
    EventSystem events(engine);
    Screen s;
    Build(s, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(events.RaycastTop({5, 5}));
}
BENCHMARK(BM_RaycastMiss)->Arg(1)->Arg(10);

void BM_TapFrame(benchmark::State& state) {
    Engine engine;
    EventSystem events(engine);
    Screen s;
    Build(s, static_cast<int>(state.range(0)));
    const Vector2 point = s.last->GetComponent<RectTransform>()->worldRect().center();
    // One untimed frame, so work done on the first tick after building does not count towards the
    // taps.
    engine.Tick(Engine::kHeadlessDelta);
    for (auto _ : state) {
        // Down and Up at the same point make one tap, and the tick completes the frame, so an
        // iteration is a whole frame with a tap in it.
        events.Pointer(PointerPhase::Down, point);
        events.Pointer(PointerPhase::Up, point);
        engine.Tick(Engine::kHeadlessDelta);
    }
    // Without this check, a layout change that moved the button from under the point would still
    // give a time, but for taps that hit nothing.
    if (s.clicks == 0)
        state.SkipWithError("the tap never reached the button");
}
BENCHMARK(BM_TapFrame)->Arg(1)->Arg(10);

} // namespace

BENCHMARK_MAIN();

// An idle frame without (second argument 0) and with the pad focus on a button (each frame
// checks the button is still reachable), and one arrow press, which weighs every button,
// covered ones included.
void BM_FocusHeldFrame(benchmark::State& state) {
    Engine engine;
    EventSystem events(engine);
    Screen s;
    Build(s, static_cast<int>(state.range(0)));
    if (state.range(1))
        events.focus().Select(s.last);
    for (auto _ : state)
        engine.Tick(Engine::kHeadlessDelta);
    if (state.range(1) && events.focus().selected() != s.last)
        state.SkipWithError("the focus left the button");
}
BENCHMARK(BM_FocusHeldFrame)->Args({1, 0})->Args({1, 1})->Args({10, 0})->Args({10, 1});

void BM_FocusMove(benchmark::State& state) {
    Engine engine;
    EventSystem events(engine);
    Screen s;
    Build(s, static_cast<int>(state.range(0)));
    events.focus().Select(s.last);
    int step = 0;
    for (auto _ : state)
        events.focus().Move((++step & 1) ? FocusNavigation::Direction::Down : FocusNavigation::Direction::Up);
}
BENCHMARK(BM_FocusMove)->Arg(1)->Arg(10);
