#include "app/WindowLoop.h"

#include <chrono>
#include <cstdio>

#include "app/GameRuntime.h"
#include "engine/audio/Vibration.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/WindowRun.h"

int RunWindowed(GameRuntime& runtime, std::string& error, long exitAfterFrames) {
    engine::WindowRun window;
    error = window.Create();
    if (!error.empty())
        return 2;
    engine::Engine& engine = *runtime.engine();
    window.Attach(engine);
    if (engine::EventSystem* events = runtime.events()) {
        window.SetPointerCallback(
            [events](const engine::PointerEvent& e) { events->Pointer(e.phase, e.position); });
    }
    engine::Vibration::SetRumbleHook([&window](long ms) { window.Rumble(static_cast<float>(ms) / 1000.0f); });
    if (!runtime.StartGame(error)) {
        engine::Vibration::SetRumbleHook(nullptr);
        return 1;
    }
    auto last = std::chrono::steady_clock::now();
    long presented = 0;
    while (!runtime.quitRequested() && window.PumpEvents(engine)) {
        const auto now = std::chrono::steady_clock::now();
        // A window dragged or a debugger stop must not become one giant frame.
        const double delta = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
        last = now;
        engine.Tick(delta);
        window.Present();
        // Marks the end of start-up for whoever times it (bench/render_startup.py).
        if (++presented == 1)
            std::fprintf(stderr, "plushsniper: first frame presented\n");
        if (exitAfterFrames > 0 && presented >= exitAfterFrames)
            break;
    }
    engine::Vibration::SetRumbleHook(nullptr);
    window.Detach();
    return 0;
}
