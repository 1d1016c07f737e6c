#pragma once

#include <string>
#include <vector>

namespace engine {

// What a desktop player sets beyond the game's own switches: the window, the pacing of frames,
// the aim and what losing focus does. Kept in the settings file, not in the saved game.
struct DesktopSettings {
    bool fullscreen = false;
    bool vsync = true;
    // Frames a second at most when vsync is off or the driver ignores it.
    int frameCap = 60;
    // Scales the drag aim: 1 as the game was tuned, more turns faster.
    float aimSensitivity = 1.0f;
    bool pauseOnFocusLoss = true;

    static constexpr int kMinFrameCap = 20;
    static constexpr int kMaxFrameCap = 360;
    static constexpr float kMinAimSensitivity = 0.25f;
    static constexpr float kMaxAimSensitivity = 4.0f;

    bool operator==(const DesktopSettings&) const = default;
};

// Reads the members of a settings document over `out`. A member of the wrong kind or out of
// range keeps its default and adds a line to `notes`; unknown members are ignored (a newer
// game's file still loads). False when the text is not a JSON object at all.
bool ParseDesktopSettings(const std::string& text, DesktopSettings& out, std::vector<std::string>& notes);
std::string SerializeDesktopSettings(const DesktopSettings& settings);

} // namespace engine
