/*
 * Runs an Xvfb child process for as long as the object lives. Start looks for the binary, then
 * forks and execs it on one display number after another until a server's socket appears. Only
 * then are pid_ and display_ filled in, and DISPLAY changes for the whole test process. Children
 * that fail or time out are reaped before the next number is tried.
 */
#include "XvfbServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine::test {

namespace {
// Searches PATH, then /usr/bin in case PATH lacks it. Empty entries are skipped, and an empty
// result means no executable was found.
std::string FindXvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    dirs += ":/usr/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir =
            dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = dir + "/Xvfb";
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}
} // namespace

std::string XvfbServer::Start() {
    const std::string binary = FindXvfb();
    if (binary.empty())
        return "absent";
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Stays within 200 to 899. A pid of 1500 gives 300 first, then 307, 314 and so on.
        const int number = 200 + (static_cast<int>(getpid()) + attempt * 7) % 700;
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (Exists(lock) || Exists(socket))
            continue;
        const std::string name = ":" + std::to_string(number);
        const pid_t pid = fork();
        if (pid < 0)
            return "fork failed";
        if (pid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, 1);
                dup2(null, 2);
            }
            execl(binary.c_str(), "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            // _exit skips the exit handlers and stdio buffers inherited from the parent. The
            // parent reaps this child and moves on to another number.
            _exit(127);
        }
        bool reaped = false;
        // Up to 200 polls 25 ms apart, about five seconds for each number.
        for (int i = 0; i < 200 && !reaped; ++i) {
            if (Exists(socket)) {
                pid_ = pid;
                display_ = name;
                setenv("DISPLAY", name.c_str(), 1);
                return {};
            }
            int status = 0;
            // Lost the race for this number, or it failed: try another.
            reaped = waitpid(pid, &status, WNOHANG) == pid;
            if (!reaped)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        if (!reaped) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    return "Xvfb did not start on any display tried";
}

XvfbServer::~XvfbServer() {
    // pid_ stays -1 unless Start succeeded, and kill(-1) would signal every process the user may
    // signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

} // namespace engine::test
