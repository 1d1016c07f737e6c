#pragma once

#include <functional>
#include <string_view>

namespace engine {

// The game's diagnostic log. The game manager switches it off at start-up; engine errors
// (content that fails to load, a missing library) bypass it and always reach stderr.
struct Debug {
    enum Level { LevelLog = 0, LevelWarning = 1, LevelError = 2 };
    using Sink = std::function<void(int level, std::string_view message)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    static bool logEnabled();
    static void SetLogEnabled(bool enabled);
    // --verbose: the log stays on even when the game switches it off.
    static void SetVerbose(bool verbose);

    // Replaces the output (default: stderr). Tests capture lines through it.
    static void SetSink(Sink sink);

    // Engine faults: always printed and logged, whatever logEnabled says.
    static void EngineError(std::string_view message);

    // What the game itself says on stderr ("plushsniper: ..."), whatever logEnabled says.
    static void Notice(std::string_view message);

    // A second destination (the log file) for every line printed or handed to the sink. Set
    // once at start-up, before any other thread logs.
    static void SetTee(Sink tee);
};

} // namespace engine
