#pragma once

#include <string>
#include <vector>

// Runs plushsniper as a child process with pipes on stdin, stdout and stderr, so tests drive
// the real program the way QA and the bot do.
class GameProcess {
public:
    GameProcess(std::vector<std::string> args);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Sends one line and reads one answer line (empty on end of output or a 60 s time-out).
    std::string Ask(const std::string& line);
    // Closes stdin and waits; returns the exit code (minus the signal number when killed by one,
    // -1 after a time-out).
    int Finish();
    // Ends the game at once with SIGKILL, as a crash or a phone's task killer would.
    void Kill();
    // Sends `signal` (SIGTERM, SIGINT) and leaves the ending to the game.
    void Signal(int signal);
    const std::string& stderrText() const { return err_; }
    const std::string& stdoutText() const { return out_; }

    static std::string BinaryPath();
    static std::string ContentDir();

private:
    bool ReadLine(std::string& line, int timeoutMs);
    void DrainStderr(int timeoutMs);

    int pid_ = -1;
    int in_ = -1, out_fd_ = -1, err_fd_ = -1;
    std::string outBuffer_, err_, out_;
    int exitCode_ = -2;
};

// Runs to completion with no input and returns the exit code with the output.
struct RunResult {
    int exitCode;
    std::string out, err;
};
RunResult RunGame(const std::vector<std::string>& args);
