/*
 * Runs the game's window: SDL for window, input and controllers, OpenGL ES for drawing. Create
 * opens everything in order and returns an empty string or the reason it failed. Attach adds the
 * renderer to an engine as a subsystem; PumpEvents then turns SDL events into pointer, navigation,
 * back and gamepad callbacks, and Present swaps the buffers. UpdateSize keeps the letterbox, the
 * pointer scale and the renderer's viewport in step with the window, and both input and
 * screenshots rely on it. Close takes everything down in reverse dependency order.
 */
#include "engine/window/WindowRun.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/GlesBackend.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/TextMeshRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/window/PngFile.h"
#include "engine/window/ScreenshotPath.h"

namespace engine {

namespace {
const char* kHint = " (run with --headless to play without a window)";

// glGetString can return null, for example without a current context, and a std::string must not
// be built from null.
std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}
} // namespace

WindowRun::WindowRun() = default;

WindowRun::~WindowRun() {
    Detach();
    Close();
}

// Each failure after SDL has started calls Close, so a failed Create leaves nothing open and can
// be tried again.
std::string WindowRun::Create(const WindowOptions& options) {
    if (window_)
        return "the window is already open";
    options_ = options;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    // Checked before SDL starts, so the message can name the missing variables. A driver forced
    // through SDL_VIDEODRIVER skips this check.
    if (!options_.allowOffscreen && (!display || !*display) && (!wayland || !*wayland) &&
        (!forced || !*forced))
        return std::string("no display: neither DISPLAY nor WAYLAND_DISPLAY is set") + kHint;

    // With only an X display, ask for x11 by name: SDL would otherwise fall through to its
    // offscreen driver when the connection fails, and the reason would be lost.
    if ((!forced || !*forced) && display && *display && (!wayland || !*wayland))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // A server that is just starting (or busy closing a client) can refuse one connection.
    int attempt = 0;
    // Three tries in all, with 100 ms after the first and the second. sdlStarted_ is still false
    // on giving up, so Close will not call SDL_Quit.
    while (SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (++attempt == 3)
            return std::string("cannot start SDL video: ") + SDL_GetError() + kHint;
        SDL_Delay(100);
    }
    sdlStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driverName = driver ? driver : "";
    // SDL can start without a real window system. That counts as a failure unless the options
    // allow it, since the player would see nothing.
    if (!options_.allowOffscreen && (driverName == "offscreen" || driverName == "dummy")) {
        Close();
        return "no window system: SDL chose its '" + driverName + "' video driver" + kHint;
    }
    // Controllers are optional: a failure here only means no rumble.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Debug::Log(std::string("no game controller support: ") + SDL_GetError());

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (options_.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    const int w = std::clamp(options_.width, 1, 16384);
    const int h = std::clamp(options_.height, 1, 16384);
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        // The message is built before Close, because shutting SDL down may lose the text
        // SDL_GetError returns.
        std::string why =
            std::string("cannot create the window (") + driverName + "): " + SDL_GetError() + kHint;
        Close();
        return why;
    }
    SetIcon(options_.iconPath);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = std::string("no OpenGL ES 3.0 context (is libgl1-mesa-dri installed?): ") +
                          SDL_GetError() + kHint;
        Close();
        return why;
    }
    const std::string version = GlString(GL_VERSION);
    // "OpenGL ES 3.x Mesa ..."; anything below 3 cannot run the shaders.
    if (version.rfind("OpenGL ES ", 0) != 0 || version.size() < 11 || version[10] < '3') {
        Close();
        return "the GL driver offers '" + version + "', not OpenGL ES 3.0" + kHint;
    }
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just set.
    SetVsync(options_.vsync);

    // Built from the bottom up: the renderer refers to the backend, and the text and UI renderers
    // refer to the glyph atlas. Close relies on the same dependencies the other way round.
    backend_ = std::make_unique<GlesBackend>();
    std::string error;
    if (!backend_->Init(&error)) {
        Close();
        return error;
    }
    renderer_ = std::make_unique<RenderSubsystem>(*backend_);
    renderer_->SetSkyboxResolver(MaterialAsset::ResourcesResolver());
    glyphs_ = std::make_unique<GlyphAtlas>(options_.fontPath);
    particles_ = std::make_unique<ParticleRenderer>();
    textMeshes_ = std::make_unique<TextMeshRenderer>(*glyphs_);
    ui_ = std::make_unique<UiRenderer>(*glyphs_);
    // World-space extras inside each camera, then the UI over everything.
    renderer_->AddFeature(particles_.get());
    renderer_->AddFeature(textMeshes_.get());
    renderer_->AddFeature(ui_.get());
    // Runs last, so that renderer_ and ui_ exist and receive their first sizes.
    UpdateSize();
    return {};
}

void WindowRun::SetIcon(const std::string& pngPath) {
    if (pngPath.empty())
        return;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    // A missing icon costs the player nothing but looks: say so in the log and go on.
    if (!PngFile::Read(pngPath, w, h, rgba, &error)) {
        Debug::Log("no window icon: " + error);
        return;
    }
    // The surface points into `rgba` instead of copying it, so the vector must outlive the
    // surface. Rows are w * 4 bytes apart, without padding.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::Log(std::string("no window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

// The order matters. The renderer goes first because it holds plain pointers to the features, the
// atlas goes after its users, and the backend after the renderer. All of them go while the GL
// context still exists, then the context before its window, and SDL last. Members are reset on the
// way, so a second call finds nothing to do.
void WindowRun::Close() {
    if (attached_)
        Detach();
    renderer_.reset();
    ui_.reset();
    textMeshes_.reset();
    particles_.reset();
    glyphs_.reset();
    backend_.reset();
    for (void* c : controllers_)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    controllers_.clear();
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
}

// Does nothing before Create has made a renderer, or when this engine already has it. Moving to
// another engine leaves the former one first, so the renderer is listed in one engine at a time.
void WindowRun::Attach(Engine& engine) {
    if (!renderer_ || attached_ == &engine)
        return;
    Detach();
    engine.AddSubsystem(renderer_.get());
    attached_ = &engine;
}

void WindowRun::Detach() {
    // Only while that engine is still the running one; a destroyed engine has no list left.
    if (attached_ && renderer_ && Engine::CurrentOrNull() == attached_)
        attached_->RemoveSubsystem(renderer_.get());
    attached_ = nullptr;
}

RenderSubsystem& WindowRun::renderer() {
    return *renderer_;
}

// SDL may measure the window in points and the drawable in pixels. A 540x960 window with a
// 1080x1920 drawable gives a pointer scale of 2. The letterbox is computed in drawable pixels, so
// pointer positions must be scaled before they are compared with it.
void WindowRun::UpdateSize() {
    if (!window_)
        return;
    int pw = 1, ph = 1, ww = 1, wh = 1;
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    pointScaleX_ = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    pointScaleY_ = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
    letterbox_ = options_.letterbox ? Letterbox::Fit(pw, ph, options_.canvasWidth, options_.canvasHeight)
                                    : Letterbox::Fill(pw, ph);
    if (renderer_) {
        renderer_->SetFramebuffer(pw, ph);
        // GL counts y from the bottom: with a window 1000 high and an area 800 high at y = 50,
        // glY() is 1000 - 50 - 800 = 150.
        renderer_->SetViewport(letterbox_.x, letterbox_.glY(), letterbox_.width, letterbox_.height);
    }
    // The UI is laid out in canvas units, so its size follows the letterbox's canvas and not the
    // window.
    if (ui_)
        ui_->SetScreenSize(
            {static_cast<float>(letterbox_.canvasWidth), static_cast<float>(letterbox_.canvasHeight)});
}

// Takes window points. The event carries pressed_ as it is now, so callers change pressed_ before
// calling. Clamping keeps a drag that leaves the canvas on its edge: x = -40 becomes 0.
void WindowRun::EmitPointer(PointerPhase phase, float wx, float wy) {
    PointerEvent e;
    e.phase = phase;
    Vector2 p = letterbox_.WindowToCanvas(wx * pointScaleX_, wy * pointScaleY_);
    p.x = std::clamp(p.x, 0.0f, static_cast<float>(letterbox_.canvasWidth));
    p.y = std::clamp(p.y, 0.0f, static_cast<float>(letterbox_.canvasHeight));
    e.position = p;
    e.pressed = pressed_;
    if (onPointer_)
        onPointer_(e);
}

// A press counts only inside the canvas and only while nothing is pressed. A release is passed on
// wherever it happens, so each Down that was reported can get its Up; a release without a reported
// press is dropped.
void WindowRun::HandlePointerPress(bool down, float wx, float wy) {
    if (down) {
        if (pressed_ || !letterbox_.ContainsWindowPoint(wx * pointScaleX_, wy * pointScaleY_))
            return;
        pressed_ = true;
        EmitPointer(PointerPhase::Down, wx, wy);
    } else if (pressed_) {
        pressed_ = false;
        EmitPointer(PointerPhase::Up, wx, wy);
    }
}

// Empties the event queue, calling the callbacks as it goes. Returns false once a quit was
// requested or when there is no window; quitRequested_ is not cleared here, so later calls return
// false too.
bool WindowRun::PumpEvents(Engine& engine) {
    if (!window_)
        return false;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                UpdateSize();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                engine.SetApplicationFocused(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                engine.SetApplicationFocused(true);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                quitRequested_ = true;
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them would double up.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || finger_ >= 0)
                break;
            HandlePointerPress(ev.type == SDL_MOUSEBUTTONDOWN, static_cast<float>(ev.button.x),
                               static_cast<float>(ev.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !pressed_ || finger_ >= 0)
                break;
            EmitPointer(PointerPhase::Move, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            // SDL gives finger positions as fractions of the window. Multiplying by its size in
            // points puts them in the same units as the mouse: 0.5 of 540 is 270.
            const float x = ev.tfinger.x * static_cast<float>(ww);
            const float y = ev.tfinger.y * static_cast<float>(wh);
            const auto id = static_cast<int64_t>(ev.tfinger.fingerId);
            if (ev.type == SDL_FINGERDOWN) {
                // Only the first finger becomes the pointer, and finger_ is taken only if the
                // press was accepted, so a touch on a bar claims nothing. Events of other fingers
                // fail the id test below.
                if (!pressed_) {
                    HandlePointerPress(true, x, y);
                    if (pressed_)
                        finger_ = id;
                }
            } else if (id == finger_) {
                if (ev.type == SDL_FINGERMOTION) {
                    EmitPointer(PointerPhase::Move, x, y);
                } else {
                    HandlePointerPress(false, x, y);
                    // -1 means no finger, which lets the mouse act as the pointer again.
                    finger_ = -1;
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            // Arrows and Tab also act on key repeat, so holding one keeps moving the selection.
            switch (ev.key.keysym.sym) {
            case SDLK_UP:
                Navigate(NavigationKey::Up);
                break;
            case SDLK_DOWN:
                Navigate(NavigationKey::Down);
                break;
            case SDLK_LEFT:
                Navigate(NavigationKey::Left);
                break;
            case SDLK_RIGHT:
                Navigate(NavigationKey::Right);
                break;
            case SDLK_TAB:
                Navigate((ev.key.keysym.mod & KMOD_SHIFT) ? NavigationKey::Previous : NavigationKey::Next);
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
            case SDLK_SPACE:
                if (!ev.key.repeat) // a held key presses once
                    Navigate(NavigationKey::Submit);
                break;
            default:
                break;
            }
            // Back, fullscreen and screenshot act once per key press; without this, holding F11
            // would keep switching.
            if (ev.key.repeat)
                break;
            if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
                Back();
            } else if (ev.key.keysym.sym == SDLK_F11) {
                ToggleFullscreen();
            } else if (ev.key.keysym.sym == SDLK_F12) {
                TakeScreenshot();
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            switch (ev.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_BACK:
                Back();
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_UP:
                Navigate(NavigationKey::Up);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                Navigate(NavigationKey::Down);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                Navigate(NavigationKey::Left);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                Navigate(NavigationKey::Right);
                break;
            case SDL_CONTROLLER_BUTTON_A:
                Navigate(NavigationKey::Submit);
                break;
            default:
                break;
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (ev.caxis.axis < SDL_CONTROLLER_AXIS_MAX && ev.caxis.axis < 6) {
                // The raw range is -32768 to 32767, so the lowest value would give slightly less
                // than -1 and is cut there. Values from all controllers land in the same array,
                // and the latest one wins.
                padAxes_[ev.caxis.axis] = std::max(-1.0f, static_cast<float>(ev.caxis.value) / 32767.0f);
                EmitGamepad();
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index, which is what opening needs; in the removal
            // event below it is an instance id, hence the different lookup.
            if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which))
                controllers_.push_back(c);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
                auto* c = static_cast<SDL_GameController*>(*it);
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == ev.cdevice.which) {
                    SDL_GameControllerClose(c);
                    controllers_.erase(it);
                    if (controllers_.empty()) {
                        // A stick held while the last controller is unplugged sends no return to
                        // centre, so the axes are zeroed and reported here.
                        std::fill(std::begin(padAxes_), std::end(padAxes_), 0.0f);
                        EmitGamepad();
                    }
                    // The erase has made the iterator invalid, so the loop must end here.
                    break;
                }
            }
            break;
        default:
            break;
        }
    }
    return !quitRequested_;
}

// Sends one stick and the right trigger. The stick pushed further wins and a tie goes to the right
// one: left (0.3, 0) against right (0.1, 0.1) compares 0.09 with 0.02, so left is sent.
void WindowRun::EmitGamepad() {
    if (!onGamepad_)
        return;
    // SDL's sticks point down for positive y; the game's point up.
    const Vector2 left(padAxes_[SDL_CONTROLLER_AXIS_LEFTX], -padAxes_[SDL_CONTROLLER_AXIS_LEFTY]);
    const Vector2 right(padAxes_[SDL_CONTROLLER_AXIS_RIGHTX], -padAxes_[SDL_CONTROLLER_AXIS_RIGHTY]);
    const Vector2& stick = right.sqrMagnitude() >= left.sqrMagnitude() ? right : left;
    onGamepad_(stick, std::max(0.0f, padAxes_[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]));
}

void WindowRun::Present() {
    if (window_)
        SDL_GL_SwapWindow(window_);
}

void WindowRun::Back() {
    if (onBack_)
        onBack_();
}

void WindowRun::Navigate(NavigationKey key) {
    if (onNavigation_)
        onNavigation_(key);
}

// Returns whether the wanted state is really in effect. A driver may accept the call and still not
// synchronise, so the interval is read back when turning it on.
bool WindowRun::SetVsync(bool on) {
    if (!window_)
        return false;
    vsyncActive_ = false;
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        Debug::Log(std::string("swap interval not set (running unsynchronised): ") + SDL_GetError());
        return false;
    }
    vsyncActive_ = on && SDL_GL_GetSwapInterval() != 0;
    return vsyncActive_ == on;
}

// Uses the desktop's own resolution, so the display mode does not change. fullscreen_ is updated
// only after SDL agrees, so a failed switch can be tried again. Sizes are refreshed at once
// instead of waiting for the resize event.
void WindowRun::SetFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == fullscreen_)
        return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
    UpdateSize();
}

// Returns how many controllers accepted the rumble, 0 when there are none.
int WindowRun::Rumble(float seconds, float strength) {
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(seconds > 0.0f))
        return 0;
    // Strength 0.5 becomes 32767 for both motors. The length is cut to 60 s, which gives at most
    // 60000 ms.
    const auto amp = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    const auto ms = static_cast<Uint32>(std::min(seconds, 60.0f) * 1000.0f);
    int n = 0;
    for (void* c : controllers_)
        if (SDL_GameControllerRumble(static_cast<SDL_GameController*>(c), amp, amp, ms) == 0)
            ++n;
    return n;
}

// Reads the current framebuffer at the size found by the last UpdateSize. Without a window the
// result is a zero-filled buffer of that size.
std::vector<uint8_t> WindowRun::ReadPixels(int& width, int& height) const {
    width = letterbox_.windowWidth;
    height = letterbox_.windowHeight;
    std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!window_)
        return px;
    // Rows must be packed without padding, because the buffer holds exactly width * height * 4
    // bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL reads bottom row first; images store the top row first.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 then 1 and 3 change places, and
    // row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = px.data() + static_cast<size_t>(y) * row;
        uint8_t* b = px.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    for (size_t i = 3; i < px.size(); i += 4)
        px[i] = 255; // the window has no meaningful alpha
    return px;
}

// Draws and reads without swapping, so the extra render is not presented from here. It needs the
// GL context to be current on the calling thread.
bool WindowRun::Screenshot(const std::string& path, std::string* error) {
    if (!window_ || !renderer_) {
        if (error)
            *error = "screenshot '" + path + "': no window";
        return false;
    }
    // The back buffer after a swap is undefined, so draw the frame again before reading it.
    renderer_->Render();
    int w = 0, h = 0;
    const auto px = ReadPixels(w, h);
    return PngFile::Write(path, w, h, px, error);
}

// Returns the written path, or an empty string on failure, with the reason both logged and put in
// `error` if given. F12 calls it without `error`, so the log is then the one place that tells.
std::string WindowRun::TakeScreenshot(std::string* error) {
    std::string why;
    const std::filesystem::path folder(options_.screenshotFolder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The count goes up even if the attempt fails, so a later try in this run gets another name.
    const std::string path = ScreenshotPath::Stamped(folder, ++screenshotCount_).string();
    if (ec) {
        why = "cannot make the screenshot folder " + folder.string() + ": " + ec.message();
    } else if (Screenshot(path, &why)) {
        Debug::Notice("screenshot: " + path);
        return path;
    }
    Debug::Notice(why);
    if (error)
        *error = why;
    return {};
}

// Empty until SDL has started and again after Close.
std::string WindowRun::videoDriver() const {
    const char* d = sdlStarted_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return d ? d : "";
}

std::string WindowRun::glVersion() const {
    // GL strings can only be asked for while a context exists, so the result is empty before
    // Create and after Close.
    return context_ ? GlString(GL_VERSION) : "";
}

std::string WindowRun::glRenderer() const {
    return context_ ? GlString(GL_RENDERER) : "";
}

} // namespace engine
