#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "game/flow/LoadingStartManager.h"

class GameRuntime;
namespace engine {
class Component;
}

// One JSON command per line in, one JSON answer per line out. Bad lines get an error answer
// and the run goes on.
class AutomationDriver {
public:
    explicit AutomationDriver(GameRuntime& runtime) : runtime_(runtime) {}

    // Answers one command line (without the trailing newline).
    std::string Handle(std::string_view line);
    // Runs lines until the input ends or a quit command; returns the exit code.
    int Run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }
    // Runs after every stepped frame: a window run draws and presents it there. Returning
    // false (the window was closed) ends the run.
    void SetFrameHook(std::function<bool()> hook) { frameHook_ = std::move(hook); }

    // A window run hands over its screenshot; named files go inside `folder`, and a command
    // naming none takes the F12 shot (`stamped`, answering the path or empty with the error).
    // Without them (headless) the screenshot command answers that it needs a window.
    using ScreenshotHook = std::function<bool(const std::string& path, std::string* error)>;
    using StampedScreenshotHook = std::function<std::string(std::string* error)>;
    void SetScreenshot(std::filesystem::path folder, ScreenshotHook take, StampedScreenshotHook stamped) {
        screenshotFolder_ = std::move(folder);
        screenshot_ = std::move(take);
        stampedScreenshot_ = std::move(stamped);
    }

private:
    nlohmann::json Dispatch(const std::string& cmd, const nlohmann::json& command);
    nlohmann::json Step(const nlohmann::json& c);
    nlohmann::json State();
    nlohmann::json Prefs(const nlohmann::json& c);
    nlohmann::json Clock(const nlohmann::json& c);
    nlohmann::json Get(const nlohmann::json& c);
    nlohmann::json Set(const nlohmann::json& c);
    nlohmann::json Find(const nlohmann::json& c);
    nlohmann::json Click(const nlohmann::json& c);
    nlohmann::json Pointer(const nlohmann::json& c);
    nlohmann::json Screenshot(const nlohmann::json& c);
    // The component a get or set names, or null with `error` set.
    engine::Component* Target(const nlohmann::json& c, std::string& field, std::string& error);

    GameRuntime& runtime_;
    bool quit_ = false;
    std::function<bool()> frameHook_;
    std::filesystem::path screenshotFolder_;
    ScreenshotHook screenshot_;
    StampedScreenshotHook stampedScreenshot_;
    // Found once: the start-up overlay stays in the game scene for the whole run.
    engine::Ref<LoadingStartManager> splash_;
    bool splashLooked_ = false;
};
