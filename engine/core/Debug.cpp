/*
 * Routes log lines to stderr or to a sink that replaces it, with a tee that receives a copy. Log,
 * LogWarning and LogError reach Emit only while the log is enabled; EngineError and Notice write
 * to stderr themselves and ignore that switch.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <string>

namespace engine {

namespace {
// The log switch and sink are the Debug facade's own state.
struct DebugState {
    bool enabled = true;
    bool verbose = false;
    Debug::Sink sink;
    Debug::Sink tee;
};
DebugState& State() {
    static DebugState state;
    return state;
}

void Emit(int level, std::string_view message) {
    auto& s = State();
    if (s.tee)
        s.tee(level, message);
    if (s.sink) {
        s.sink(level, message);
        return;
    }
    // Indexed by level, so a level outside 0..2 would read past the table.
    static const char* const prefixes[] = {"", "warning: ", "error: "};
    std::fprintf(stderr, "%s%.*s\n", prefixes[level], static_cast<int>(message.size()), message.data());
}
} // namespace

void Debug::Log(std::string_view m) {
    if (State().enabled)
        Emit(LevelLog, m);
}
void Debug::LogWarning(std::string_view m) {
    if (State().enabled)
        Emit(LevelWarning, m);
}
void Debug::LogError(std::string_view m) {
    if (State().enabled)
        Emit(LevelError, m);
}
bool Debug::logEnabled() {
    return State().enabled;
}
void Debug::SetLogEnabled(bool enabled) {
    // With verbose set, a request to switch off gives false || true, and the log stays on.
    State().enabled = enabled || State().verbose;
}
void Debug::SetVerbose(bool verbose) {
    State().verbose = verbose;
    if (verbose)
        State().enabled = true;
}
void Debug::SetSink(Sink sink) {
    State().sink = std::move(sink);
}

void Debug::EngineError(std::string_view m) {
    std::fprintf(stderr, "plushsniper: %.*s\n", static_cast<int>(m.size()), m.data());
    if (State().tee)
        State().tee(LevelError, m);
    // The sink gets this line in addition to stderr, while in Emit it takes the place of stderr.
    if (State().sink)
        State().sink(LevelError, m);
}

void Debug::Notice(std::string_view m) {
    std::fprintf(stderr, "plushsniper: %.*s\n", static_cast<int>(m.size()), m.data());
    if (State().tee)
        State().tee(LevelLog, m);
}

void Debug::SetTee(Sink tee) {
    State().tee = std::move(tee);
}

} // namespace engine
