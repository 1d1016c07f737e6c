/*
 * Starts the game as a child process and talks to it over three pipes. Ask writes a line to its
 * stdin, and ReadLine collects the answer through outBuffer_, which holds output not yet split
 * into lines. Finish closes stdin, drains both outputs and reaps the child, leaving its result in
 * exitCode_. Both output pipes are read in every wait, because a full pipe would block the game.
 * The destructor kills a child that Finish never reaped.
 */
#include "tests/app/GameProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

std::string GameProcess::BinaryPath() {
    return PLUSH_GAME_BINARY;
}
std::string GameProcess::ContentDir() {
    return PLUSH_CONTENT_DIR;
}

GameProcess::GameProcess(std::vector<std::string> args) {
    // An inherited "ignore SIGCHLD" would let the kernel reap the game before we can read
    // its exit status.
    signal(SIGCHLD, SIG_DFL);
    int inPipe[2], outPipe[2], errPipe[2];
    // Returning here leaves pid_ at -1, which is how started() reports the failure.
    if (pipe(inPipe) || pipe(outPipe) || pipe(errPipe))
        return;
    pid_ = fork();
    if (pid_ == 0) {
        // A session of its own: no terminal, so job control of whatever runs the tests cannot
        // stop or hang up the game.
        setsid();
        signal(SIGHUP, SIG_IGN);
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        // The originals must go once they are duplicated: if the child kept the write end of its
        // own stdin, it would never see end of input when the parent closes its side.
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
            close(fd);
        // argv only points into bin and args, so both must stay alive and unchanged until execv,
        // which also needs the closing null pointer.
        std::vector<char*> argv;
        std::string bin = BinaryPath();
        argv.push_back(bin.data());
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream flushing copied
        // from the test process, and the parent sees exit code 127.
        _exit(127);
    }
    // While the parent held the write ends of stdout and stderr, reading them would never report
    // end of output.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    in_ = inPipe[1];
    out_fd_ = outPipe[0];
    err_fd_ = errPipe[0];
    // Writing to a game that has already gone then fails with an error, which Ask turns into an
    // empty answer, instead of killing the test process.
    signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
    // -2 means no exit status has been recorded yet, so the child may still be running or waiting
    // to be reaped.
    if (pid_ > 0 && exitCode_ == -2) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_fd_, err_fd_})
        if (fd >= 0)
            close(fd);
}

bool GameProcess::ReadLine(std::string& line, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // One read may bring several lines or part of one. With "a\nb" buffered, this returns "a"
        // and keeps "b" for the next call.
        if (auto nl = outBuffer_.find('\n'); nl != std::string::npos) {
            line = outBuffer_.substr(0, nl);
            outBuffer_.erase(0, nl + 1);
            out_ += line + "\n";
            return true;
        }
        // The time left is worked out again on each pass, so a steady flow of stderr cannot
        // stretch the time-out.
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count());
        if (left <= 0)
            return false;
        pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
        if (poll(fds, 2, left) <= 0)
            return false;
        char buf[4096];
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            ssize_t n = read(err_fd_, buf, sizeof buf);
            if (n > 0)
                err_.append(buf, static_cast<size_t>(n));
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            ssize_t n = read(out_fd_, buf, sizeof buf);
            if (n <= 0)
                return false;
            outBuffer_.append(buf, static_cast<size_t>(n));
        }
    }
}

// Reads both pipes despite its name. The time-out applies to each wait rather than to the whole
// call, so it goes on as long as output keeps arriving.
void GameProcess::DrainStderr(int timeoutMs) {
    char buf[4096];
    pollfd fds[2] = {{err_fd_, POLLIN, 0}, {out_fd_, POLLIN, 0}};
    while (poll(fds, 2, timeoutMs) > 0) {
        bool any = false;
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            ssize_t n = read(err_fd_, buf, sizeof buf);
            if (n > 0) {
                err_.append(buf, static_cast<size_t>(n));
                any = true;
            }
        }
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            ssize_t n = read(out_fd_, buf, sizeof buf);
            if (n > 0) {
                out_.append(buf, static_cast<size_t>(n));
                any = true;
            }
        }
        // At end of output poll keeps returning at once with POLLHUP, so a pass that read nothing
        // has to end the loop.
        if (!any)
            break;
    }
}

std::string GameProcess::Ask(const std::string& line) {
    std::string msg = line + "\n";
    if (write(in_, msg.data(), msg.size()) != static_cast<ssize_t>(msg.size()))
        return {};
    std::string answer;
    return ReadLine(answer, 60000) ? answer : std::string{};
}

void GameProcess::Kill() {
    if (pid_ > 0)
        kill(pid_, SIGKILL);
    Finish();
}

void GameProcess::Signal(int signal) {
    if (pid_ > 0)
        kill(pid_, signal);
}

int GameProcess::Finish() {
    if (in_ >= 0) {
        close(in_);
        in_ = -1;
    }
    // Read everything the game still prints, then wait for it to be reapable: the pipes can
    // report end of output a little before the process itself has gone.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        // Draining comes before the exit check on each pass, since a game blocked on a full pipe
        // would never exit.
        DrainStderr(20);
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r < 0) {
            err_ += "\n[test harness: waitpid failed: " + std::string(std::strerror(errno)) + "]\n";
            exitCode_ = -1;
            return exitCode_;
        }
        if (r == pid_) {
            // Picks up what the game wrote between the last drain and its exit.
            DrainStderr(0);
            out_ += outBuffer_;
            // An exit with code 3 gives 3; an end by SIGKILL, signal 9, gives -9.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            if (!WIFEXITED(status))
                err_ +=
                    "\n[test harness: the game ended by signal " + std::to_string(WTERMSIG(status)) + "]\n";
            return exitCode_;
        }
        usleep(5000);
    }
    // Past the deadline the child is killed and then reaped, so the blocking wait ends and no
    // zombie is left.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    err_ += "\n[test harness: the game did not end within 60 s]\n";
    exitCode_ = -1;
    return exitCode_;
}

RunResult RunGame(const std::vector<std::string>& args) {
    GameProcess p(args);
    int code = p.Finish();
    return {code, p.stdoutText(), p.stderrText()};
}
