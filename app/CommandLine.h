#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What one run of plushsniper was asked to do.
struct CommandLine {
    bool headless = false;
    bool verbose = false;
    bool validateContent = false;
    bool autoplay = false;
    bool automation = false;
    bool offline = false;       // no network: nothing is sent or fetched, adverts answer "No Internet!"
    bool resetSettings = false; // the settings file goes back to the defaults
    bool windowed = false;      // this run in a window whatever the settings say
    bool notifyDue = false;     // show the reminders that are due, then exit (run by the timer)
    int levels = 1;
    long frames = -1;          // headless: frames to run after start-up (-1: stop at the lobby)
    long exitAfterFrames = -1; // window: quit once this many frames were presented (-1: never)
    uint32_t seed = 0x5eed1234u;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::filesystem::path> script;
};

struct ParseResult {
    std::optional<CommandLine> options; // empty when the run should stop
    int exitCode = 0;                   // for --help (0) or a bad command line (2)
    std::string message;                // help text or the error
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
