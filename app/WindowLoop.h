#pragma once

#include <string>

class GameRuntime;

// Runs the game in a window until it is closed: real-time ticks, window input into the UI,
// drawing and presenting each frame. Returns the exit code; `error` says why a window
// could not open. With exitAfterFrames > 0 it quits after that many frames (start-up timing).
int RunWindowed(GameRuntime& runtime, std::string& error, long exitAfterFrames = -1);
