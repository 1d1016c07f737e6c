#include "app/WindowLoop.h"

#include <chrono>
#include <cstdio>

#include "app/AutomationDriver.h"
#include "app/GameRuntime.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/Vibration.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/BackInput.h"
#include "engine/platform/GamepadInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/WindowRun.h"

int RunWindowed(GameRuntime& runtime, std::string& error, const WindowAutomation* automation,
                long exitAfterFrames, const std::function<bool()>& beforeTick) {
    engine::WindowRun window;
    error = window.Create();
    if (!error.empty())
        return 2;
    engine::Engine& engine = *runtime.engine();
    window.Attach(engine);
    engine::EventSystem* events = runtime.events();
    if (events) {
        window.SetPointerCallback(
            [events](const engine::PointerEvent& e) { events->Pointer(e.phase, e.position); });
        window.SetNavigationCallback([events](engine::NavigationKey key) { events->focus().Press(key); });
    }
    if (engine::BackInput* back = runtime.backInput())
        window.SetBackCallback([back] { back->Press(); });
    if (engine::GamepadInput* pad = runtime.gamepad())
        window.SetGamepadCallback([pad, events](const engine::Vector2& stick, float trigger) {
            pad->SetStick(stick);
            pad->SetTrigger(trigger);
            // The focus takes the stick only while no aim area does (FocusNavigation).
            if (events)
                events->focus().SetStick(stick);
        });
    engine::Vibration::SetRumbleHook([&window](long ms) { window.Rumble(static_cast<float>(ms) / 1000.0f); });
    // Without a sound card SDL takes 100 ms or more to give up on audio: the first frames must
    // not wait for that.
    engine::AudioSubsystem* audio = runtime.audio();
    if (audio)
        audio->OpenDeviceInBackground();
    // However the run ends, the rumble hook and the audio device must not outlive the window
    // (its SDL shutdown).
    struct Teardown {
        engine::WindowRun& window;
        engine::AudioSubsystem* audio;
        ~Teardown() {
            if (audio)
                audio->CloseDevice();
            engine::Vibration::SetRumbleHook(nullptr);
            window.Detach();
        }
    } teardown{window, audio};
    if (!runtime.StartGame(error))
        return 1;
    if (automation) {
        AutomationDriver driver(runtime);
        driver.SetScreenshot(
            engine::Application::persistentDataPath() / "screenshots",
            [&window](const std::string& path, std::string* why) { return window.Screenshot(path, why); });
        driver.SetFrameHook([&] {
            const bool open = window.PumpEvents(engine);
            window.Present();
            return open;
        });
        return driver.Run(automation->commands, automation->answers);
    }
    auto last = std::chrono::steady_clock::now();
    long presented = 0;
    while (!runtime.quitRequested() && window.PumpEvents(engine)) {
        const auto now = std::chrono::steady_clock::now();
        // A window dragged or a debugger stop must not become one giant frame.
        const double delta = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
        last = now;
        if (beforeTick && !beforeTick())
            break;
        engine.Tick(delta);
        window.Present();
        // Marks the end of start-up for whoever times it (bench/render_startup.cpp).
        if (++presented == 1)
            std::fprintf(stderr, "plushsniper: first frame presented\n");
        if (exitAfterFrames > 0 && presented >= exitAfterFrames)
            break;
    }
    return 0;
}
