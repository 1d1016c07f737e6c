#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NavigationKey.h"
#include "engine/window/Letterbox.h"
#include "engine/window/PointerEvent.h"

struct SDL_Window;

namespace engine {

class Engine;
class GlesBackend;
class GlyphAtlas;
class ParticleRenderer;
class RenderSubsystem;
class TextMeshRenderer;
class UiRenderer;

struct WindowOptions {
    std::string title = "Plush Sniper";
    int width = 540;
    int height = 960;
    bool resizable = true;
    // Fit the reference canvas with bars; off, the game viewport is the whole window.
    bool letterbox = true;
    int canvasWidth = 1080;
    int canvasHeight = 1920;
    bool vsync = true;
    // Accept SDL's offscreen or dummy video driver (otherwise a missing display is an error).
    bool allowOffscreen = false;
    // Where F12 writes its PNGs (made when the first one is taken).
    std::string screenshotFolder = ".";
    // The font for UI and 3D text; empty uses GlyphAtlas::kDefaultFontPath.
    std::string fontPath;
    // A PNG the window manager shows for the window; empty or unreadable keeps SDL's default.
    std::string iconPath;
};

// The game's window: SDL2 window, OpenGL ES 3.0 context, the GL renderer, and the events that
// become pointer, back key, focus and pause messages. One frame from the app:
//   if (!run.PumpEvents(engine)) break;  engine.Tick(dt);  run.Present();
// (Create once, then Attach(engine) so the renderer draws in Engine::Tick.)
class WindowRun {
public:
    WindowRun();
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // Empty on success, else what is missing and the hint to run with --headless.
    std::string Create(const WindowOptions& options = {});
    bool isOpen() const { return window_ != nullptr; }

    // Adds the renderer to the engine's subsystems (and removes it on Detach or destruction).
    void Attach(Engine& engine);
    void Detach();
    RenderSubsystem& renderer();
    // What the renderer draws over the meshes: the UI canvases, particles and 3D text, with
    // the glyph atlas they share. Valid while the window is open.
    UiRenderer& ui() { return *ui_; }
    ParticleRenderer& particles() { return *particles_; }
    TextMeshRenderer& textMeshes() { return *textMeshes_; }
    GlyphAtlas& glyphs() { return *glyphs_; }

    // Handles pending events; false once the window was asked to close.
    bool PumpEvents(Engine& engine);
    void Present();
    bool quitRequested() const { return quitRequested_; }

    // Primary pointer stream in canvas pixels, passed on as it happens; nothing is kept.
    void SetPointerCallback(std::function<void(const PointerEvent&)> callback) {
        onPointer_ = std::move(callback);
    }
    // The controllers' aiming state whenever it changes: a stick (x right, y up, each in
    // [-1, 1]: whichever of the two sticks is pushed further) and the right trigger in [0, 1].
    // All zero once the last controller is gone.
    void SetGamepadCallback(std::function<void(const Vector2& stick, float trigger)> callback) {
        onGamepad_ = std::move(callback);
    }
    // Escape, the Android-style back key and a gamepad's back button.
    void SetBackCallback(std::function<void()> callback) { onBack_ = std::move(callback); }
    // UI focus presses: the d-pad and A, the arrow keys (with the keyboard's repeat), Tab and
    // Shift+Tab, Enter and Space.
    void SetNavigationCallback(std::function<void(NavigationKey)> callback) {
        onNavigation_ = std::move(callback);
    }

    // Asks the driver for vsync (or for none); true when it did as asked.
    bool SetVsync(bool on);
    // The driver waits for the display at each present.
    bool vsyncActive() const { return vsyncActive_; }

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    // Rumble on every open controller for `seconds`; returns how many rumbled (0: none).
    int Rumble(float seconds, float strength = 1.0f);
    int controllerCount() const { return static_cast<int>(controllers_.size()); }

    // Draws the current frame again and writes it as a PNG (low compression: fast).
    bool Screenshot(const std::string& path, std::string* error = nullptr);
    // F12: a time-stamped PNG in the screenshot folder, its path said on stderr and in the log.
    // The file written, or empty with `error` saying why not.
    std::string TakeScreenshot(std::string* error = nullptr);
    // The current back buffer, RGBA rows top to bottom.
    std::vector<uint8_t> ReadPixels(int& width, int& height) const;

    const Letterbox& letterbox() const { return letterbox_; }
    int drawableWidth() const { return letterbox_.windowWidth; }
    int drawableHeight() const { return letterbox_.windowHeight; }
    std::string videoDriver() const;
    std::string glVersion() const;
    std::string glRenderer() const;

private:
    void Close();
    void SetIcon(const std::string& pngPath);
    void UpdateSize();
    void EmitPointer(PointerPhase phase, float windowX, float windowY);
    void HandlePointerPress(bool down, float windowX, float windowY);
    void Back();

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlesBackend> backend_;
    std::unique_ptr<RenderSubsystem> renderer_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<ParticleRenderer> particles_;
    std::unique_ptr<TextMeshRenderer> textMeshes_;
    std::unique_ptr<UiRenderer> ui_;
    Engine* attached_ = nullptr;
    bool sdlStarted_ = false;
    Letterbox letterbox_;
    float pointScaleX_ = 1.0f, pointScaleY_ = 1.0f; // window points to drawable pixels
    bool pressed_ = false;
    int64_t finger_ = -1; // the finger that is the primary pointer, -1 when none
    std::function<void(const PointerEvent&)> onPointer_;
    std::function<void()> onBack_;
    std::function<void(NavigationKey)> onNavigation_;
    void Navigate(NavigationKey key);
    std::function<void(const Vector2&, float)> onGamepad_;
    float padAxes_[6] = {}; // SDL's controller axes, scaled to [-1, 1] (triggers 0..1)
    void EmitGamepad();
    bool fullscreen_ = false;
    bool vsyncActive_ = false;
    bool quitRequested_ = false;
    int screenshotCount_ = 0;
    std::vector<void*> controllers_;
};

} // namespace engine
