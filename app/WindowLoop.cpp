#include "app/WindowLoop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/AutomationDriver.h"
#include "app/FramePacer.h"
#include "app/GameRuntime.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/Vibration.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/BackInput.h"
#include "engine/platform/GamepadInput.h"
#include "engine/platform/PicturesFolder.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/WindowRun.h"

namespace {

// What the window loop has put into effect, to notice changes from either side.
struct AppliedSettings {
    bool fullscreenSetting = false; // the setting last acted on
    bool windowFullscreen = false;  // the window as it is
    bool vsync = true;
    int frameCap = 60;
};

// Puts settings changed on the settings screen into effect, and the other way round a window
// switched with its own key (F11) into the settings.
void SyncSettings(engine::WindowRun& window, AppliedSettings& applied) {
    engine::DesktopSettings wanted = engine::Application::Settings();
    if (window.fullscreen() != applied.windowFullscreen) {
        applied.windowFullscreen = window.fullscreen();
        wanted.fullscreen = applied.fullscreenSetting = window.fullscreen();
        engine::Application::ChangeSettings(wanted);
    }
    if (wanted.fullscreen != applied.fullscreenSetting) {
        applied.fullscreenSetting = wanted.fullscreen;
        window.SetFullscreen(wanted.fullscreen);
        applied.windowFullscreen = window.fullscreen();
    }
    if (wanted.vsync != applied.vsync) {
        applied.vsync = wanted.vsync;
        window.SetVsync(wanted.vsync);
    }
    applied.frameCap = wanted.frameCap;
}

} // namespace

int RunWindowed(GameRuntime& runtime, std::string& error, const WindowAutomation* automation,
                long exitAfterFrames, const std::function<bool()>& beforeTick) {
    engine::WindowRun window;
    const engine::DesktopSettings settings = engine::Application::Settings();
    engine::WindowOptions windowOptions;
    windowOptions.vsync = settings.vsync;
    windowOptions.screenshotFolder =
        engine::ScreenshotFolder(engine::Application::persistentDataPath(), [](const char* name) {
            return std::getenv(name);
        }).string();
    windowOptions.iconPath = (runtime.contentDir() / "icons" / "plushsniper-128.png").string();
    error = window.Create(windowOptions);
    if (!error.empty())
        return 2;
    window.SetFullscreen(settings.fullscreen && !runtime.forceWindowed());
    AppliedSettings applied{settings.fullscreen, window.fullscreen(), settings.vsync, settings.frameCap};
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
            [&window](const std::string& path, std::string* why) { return window.Screenshot(path, why); },
            [&window](std::string* why) { return window.TakeScreenshot(why); });
        driver.SetFrameHook([&] {
            const bool open = window.PumpEvents(engine);
            window.Present();
            return open;
        });
        return driver.Run(automation->commands, automation->answers);
    }
    auto last = std::chrono::steady_clock::now();
    long presented = 0;
    FramePacer pacer(applied.frameCap);
    while (!runtime.quitRequested() && window.PumpEvents(engine)) {
        SyncSettings(window, applied);
        // Without vsync nothing else keeps an idle lobby from drawing as fast as it can.
        pacer.SetCap(window.vsyncActive() ? 0 : applied.frameCap);
        if (const auto wait = pacer.Wait(std::chrono::steady_clock::now()); wait.count() > 0)
            std::this_thread::sleep_for(wait);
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
