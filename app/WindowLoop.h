#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

class GameRuntime;

// Commands for a window run driven by automation instead of the clock.
struct WindowAutomation {
    std::istream& commands;
    std::ostream& answers;
};

// Runs the game in a window until it is closed: window input into the UI, drawing and
// presenting each frame. Real-time ticks, or with `automation` one fixed tick per stepped
// frame, each drawn. With exitAfterFrames > 0 a real-time run quits after that many frames
// (start-up timing). `beforeTick`, when given, runs before every real-time tick (the bot's
// hands) and ends the run by returning false. Returns the exit code; `error` says why a window
// could not open.
int RunWindowed(GameRuntime& runtime, std::string& error, const WindowAutomation* automation = nullptr,
                long exitAfterFrames = -1, const std::function<bool()>& beforeTick = {});
